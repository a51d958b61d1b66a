#pragma once

// Windows-1250 is the program's inner text encoding: every text is a string of its bytes.
// Trim and upper-case fold work byte for byte on such strings.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace text {

// Trim and the fold table are inline: a search uses them for every record it reads.

// Removes every byte from 0 to 32 at both ends; nothing else.
inline std::string_view Trim(std::string_view s)
{
    const char* begin = s.data();
    const char* end = begin + s.size();
    while (begin != end && static_cast<unsigned char>(*begin) <= 32)
        ++begin;
    while (end != begin && static_cast<unsigned char>(end[-1]) <= 32)
        --end;
    return {begin, static_cast<std::size_t>(end - begin)};
}

namespace detail {
constexpr std::array<unsigned char, 256> MakeFoldTable()
{
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[i] = static_cast<unsigned char>(i);
    for (int c = 'a'; c <= 'z'; ++c)
        t[c] = static_cast<unsigned char>(c - 0x20);
    for (int c = 0xE0; c <= 0xFE; ++c)
        if (c != 0xF7)
            t[c] = static_cast<unsigned char>(c - 0x20);
    constexpr int pairs[][2] = {{0x9A, 0x8A}, {0x9C, 0x8C}, {0x9D, 0x8D}, {0x9E, 0x8E}, {0x9F, 0x8F},
                                {0xB3, 0xA3}, {0xB9, 0xA5}, {0xBA, 0xAA}, {0xBE, 0xBC}, {0xBF, 0xAF}};
    for (const auto& pair : pairs)
        t[pair[0]] = static_cast<unsigned char>(pair[1]);
    return t;
}
} // namespace detail

// The Windows-1250 upper-case mapping, one byte for one byte.
inline constexpr std::array<unsigned char, 256> kFoldTable = detail::MakeFoldTable();

inline const std::array<unsigned char, 256>& FoldTable()
{
    return kFoldTable;
}

inline unsigned char FoldByte(unsigned char c)
{
    return kFoldTable[c];
}

// Whether `needle` occurs in the folded `haystack`, as with Fold(haystack).find(needle), but
// without writing the folded text; an empty needle occurs nowhere.
bool OccursFolded(std::string_view needle, std::string_view haystack);

// Writes the folded text into `out`, reusing its capacity.
void FoldInto(std::string_view s, std::string& out);
std::string Fold(std::string_view s);

char16_t Cp1250ToUnicode(unsigned char c);
// Empty when Windows-1250 has no byte for the character.
std::optional<unsigned char> UnicodeToCp1250(char32_t c);

} // namespace text
