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

inline std::string PlainFold(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(kPlainFoldTable[static_cast<unsigned char>(c)]);
    return out;
}
