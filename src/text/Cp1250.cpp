#include "Cp1250.h"

#include "CodePageTables.h"

#include <algorithm>

namespace text {

static_assert(
    [] {
        for (int c = 0; c < 256; ++c)
            if (kFoldTable[c] != c && kUnfoldTable[kFoldTable[c]] != c)
                return false;
        return true;
    }(),
    "every capital has one lower-case letter");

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
