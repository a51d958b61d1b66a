#include "Cp1250.h"

#include "CodePageTables.h"

#include <algorithm>
#include <cstring>

namespace text {

namespace {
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
constexpr std::array<unsigned char, 256> kUnfoldTable = MakeUnfoldTable();

constexpr bool EveryCapitalHasOneLowerCase()
{
    for (int c = 0; c < 256; ++c)
        if (kFoldTable[c] != c && kUnfoldTable[kFoldTable[c]] != c)
            return false;
    return true;
}
static_assert(EveryCapitalHasOneLowerCase());

} // namespace

bool OccursFolded(std::string_view needle, std::string_view haystack)
{
    const std::size_t n = needle.size();
    if (n == 0 || n > haystack.size())
        return false;
    const auto* w = reinterpret_cast<const unsigned char*>(needle.data());
    const unsigned char first = w[0];
    if (kFoldTable[first] != first)
        return false; // no folded text holds a byte that folding changes
    // An occurrence starts at a byte that folds to the needle's first: that byte itself or its
    // lower-case letter. memchr finds those; only there are the other bytes compared.
    const char* begin = haystack.data();
    const char* end = begin + (haystack.size() - n + 1); // past the last possible start
    const unsigned char forms[] = {first, kUnfoldTable[first]};
    for (std::size_t f = 0; f < (forms[1] == first ? 1 : 2); ++f)
        for (const char* at = begin;
             (at = static_cast<const char*>(std::memchr(at, forms[f], static_cast<std::size_t>(end - at))));
             ++at) {
            const auto* h = reinterpret_cast<const unsigned char*>(at);
            std::size_t k = 1;
            while (k < n && kFoldTable[h[k]] == w[k])
                ++k;
            if (k == n)
                return true;
        }
    return false;
}

void FoldInto(std::string_view s, std::string& out)
{
    out.resize(s.size());
    std::transform(s.begin(), s.end(), out.begin(),
                   [](char c) { return static_cast<char>(kFoldTable[static_cast<unsigned char>(c)]); });
}

std::string Fold(std::string_view s)
{
    std::string out;
    FoldInto(s, out);
    return out;
}

char16_t Cp1250ToUnicode(unsigned char c)
{
    return kCp1250[c];
}

namespace {
struct ReverseEntry
{
    char16_t unicode;
    unsigned char byte;
};

std::array<ReverseEntry, 256> MakeReverse()
{
    std::array<ReverseEntry, 256> r{};
    for (int i = 0; i < 256; ++i)
        r[i] = {kCp1250[i], static_cast<unsigned char>(i)};
    std::sort(r.begin(), r.end(), [](auto a, auto b) { return a.unicode < b.unicode; });
    return r;
}
} // namespace

std::optional<unsigned char> UnicodeToCp1250(char32_t c)
{
    if (c < 0x80)
        return static_cast<unsigned char>(c);
    static const std::array<ReverseEntry, 256> reverse = MakeReverse();
    auto it = std::lower_bound(reverse.begin(), reverse.end(), c,
                               [](const ReverseEntry& e, char32_t v) { return e.unicode < v; });
    if (it == reverse.end() || it->unicode != c)
        return std::nullopt;
    return it->byte;
}

} // namespace text
