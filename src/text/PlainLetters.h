#pragma once

// The upper-case fold with the Polish letters taken as their plain Latin letters: Ą→A, Ć→C,
// Ę→E, Ł→L, Ń→N, Ó→O, Ś→S, Ź→Z, Ż→Z, and their lower-case letters likewise.

#include "text/Cp1250.h"

#include <array>
#include <string>
#include <string_view>

namespace detail {
constexpr std::array<unsigned char, 256> MakePlainFoldTable()
{
    std::array<unsigned char, 256> t = text::kFoldTable;
    constexpr unsigned char polish[][2] = {{0xA5, 'A'}, {0xC6, 'C'}, {0xCA, 'E'}, {0xA3, 'L'}, {0xD1, 'N'},
                                           {0xD3, 'O'}, {0x8C, 'S'}, {0x8F, 'Z'}, {0xAF, 'Z'}};
    for (auto& c : t)
        for (const auto& pair : polish)
            if (c == pair[0])
                c = pair[1];
    return t;
}
} // namespace detail

inline constexpr std::array<unsigned char, 256> kPlainFoldTable = detail::MakePlainFoldTable();

// Writes the plain-folded text into `out`, reusing its capacity.
inline void PlainFoldInto(std::string_view s, std::string& out)
{
    out.assign(s);
    for (char& c : out)
        c = static_cast<char>(kPlainFoldTable[static_cast<unsigned char>(c)]);
}

inline std::string PlainFold(std::string_view s)
{
    std::string out;
    PlainFoldInto(s, out);
    return out;
}

// Whether `needle`, plain-folded, occurs in `haystack` plain-folded; an empty needle occurs
// nowhere.
inline bool OccursPlainFolded(std::string_view needle, std::string_view haystack)
{
    const std::size_t n = needle.size();
    if (n == 0 || n > haystack.size())
        return false;
    const auto* h = reinterpret_cast<const unsigned char*>(haystack.data());
    const auto* w = reinterpret_cast<const unsigned char*>(needle.data());
    for (std::size_t i = 0; i + n <= haystack.size(); ++i) {
        std::size_t k = 0;
        while (k < n && kPlainFoldTable[h[i + k]] == w[k])
            ++k;
        if (k == n)
            return true;
    }
    return false;
}
