#pragma once

// Windows-1250 is the program's inner text encoding: every text is a string of its bytes.
// Trim and upper-case fold work byte for byte on such strings.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

inline unsigned char FoldByte(unsigned char c)
{
    return kFoldTable[c];
}

namespace detail {
// For every byte that folding leaves as it is, the other byte that folds to it (its lower-case
// letter), or the byte itself. No capital has two lower-case letters.
constexpr std::array<unsigned char, 256> MakeUnfoldTable()
{
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[c] = static_cast<unsigned char>(c);
    for (int c = 0; c < 256; ++c)
        if (kFoldTable[c] != c)
            t[kFoldTable[c]] = static_cast<unsigned char>(c);
    return t;
}

// Sixteen bytes compared at once: GCC's and Clang's vector extension, which becomes SIMD
// instructions where the processor has them and plain code where it has not.
using Block = unsigned char __attribute__((vector_size(16)));

// The byte of a 64-bit word loaded from memory that holds bit `bit`.
inline std::size_t ByteOfBit(int bit)
{
    const auto byte = static_cast<std::size_t>(bit / 8);
    return std::endian::native == std::endian::little ? byte : 7 - byte;
}
} // namespace detail

inline constexpr std::array<unsigned char, 256> kUnfoldTable = detail::MakeUnfoldTable();

// Whether `needle` occurs in the folded `haystack`, as with Fold(haystack).find(needle), but
// without writing the folded text; an empty needle occurs nowhere. Inline, with no call inside
// in the common case: a search that matches little runs it for every record.
inline bool OccursFolded(std::string_view needle, std::string_view haystack)
{
    constexpr std::uint64_t kHigh = 0x8080808080808080u;
    const std::size_t n = needle.size();
    const std::size_t size = haystack.size();
    if (n == 0 || n > size)
        return false;
    const auto* w = reinterpret_cast<const unsigned char*>(needle.data());
    const auto* h = reinterpret_cast<const unsigned char*>(haystack.data());
    const unsigned char first = w[0];
    if (kFoldTable[first] != first)
        return false; // no folded text holds a byte that folding changes
    // An occurrence starts at a byte that folds to the needle's first: that byte itself or its
    // lower-case letter. Only there are the other bytes compared.
    const unsigned char other = kUnfoldTable[first];
    const std::size_t starts = size - n + 1;
    auto restMatches = [&](std::size_t i) {
        std::size_t k = 1;
        while (k < n && kFoldTable[h[i + k]] == w[k])
            ++k;
        return k == n;
    };
    if (size < 8) {
        for (std::size_t i = 0; i < starts; ++i)
            if ((h[i] == first || h[i] == other) && restMatches(i))
                return true;
        return false;
    }
    // Eight bytes at `from` whose bytes are flagged in `found`, bit 7 of each.
    auto anyStart = [&](std::uint64_t found, std::size_t from) {
        for (found &= kHigh; found != 0; found &= found - 1) {
            const std::size_t i = from + detail::ByteOfBit(std::countr_zero(found));
            if (i < starts && restMatches(i))
                return true;
        }
        return false;
    };
    // Sixteen bytes at a time, flagged where they hold either form of the first byte; the
    // last block may overlap the one before, and a haystack shorter than a block is read as
    // two overlapping halves. Every byte read lies inside the haystack.
    const detail::Block firsts = detail::Block{} + first;
    const detail::Block others = detail::Block{} + other;
    for (std::size_t from = 0;; from = std::min(from + 16, size - 16)) {
        std::uint64_t halves[2];
        std::size_t second = from + 8;
        if (size - from >= 16) {
            std::memcpy(halves, h + from, 16);
        } else {
            second = size - 8;
            std::memcpy(&halves[0], h + from, 8);
            std::memcpy(&halves[1], h + second, 8);
        }
        detail::Block block;
        std::memcpy(&block, halves, sizeof block);
        const auto hits = (block == firsts) | (block == others);
        std::uint64_t found[2];
        std::memcpy(found, &hits, sizeof found);
        if ((found[0] | found[1]) != 0 && (anyStart(found[0], from) || anyStart(found[1], second)))
            return true;
        if (second + 8 >= starts)
            return false;
    }
}

// Writes the folded text into `out`, reusing its capacity.
void FoldInto(std::string_view s, std::string& out);
std::string Fold(std::string_view s);

char16_t Cp1250ToUnicode(unsigned char c);
// Empty when Windows-1250 has no byte for the character.
std::optional<unsigned char> UnicodeToCp1250(char32_t c);

} // namespace text
