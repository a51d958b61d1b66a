#include "Cp1250.h"

#include "CodePageTables.h"

#include <algorithm>
#include <utility>

namespace text {

std::string_view Trim(std::string_view s)
{
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

static std::array<unsigned char, 256> MakeFoldTable()
{
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[i] = static_cast<unsigned char>(i);
    for (int c = 'a'; c <= 'z'; ++c)
        t[c] = static_cast<unsigned char>(c - 0x20);
    for (int c = 0xE0; c <= 0xFE; ++c)
        if (c != 0xF7)
            t[c] = static_cast<unsigned char>(c - 0x20);
    const std::pair<int, int> pairs[] = {{0x9A, 0x8A}, {0x9C, 0x8C}, {0x9D, 0x8D}, {0x9E, 0x8E},
                                         {0x9F, 0x8F}, {0xB3, 0xA3}, {0xB9, 0xA5}, {0xBA, 0xAA},
                                         {0xBE, 0xBC}, {0xBF, 0xAF}};
    for (auto [lower, upper] : pairs)
        t[lower] = static_cast<unsigned char>(upper);
    return t;
}

const std::array<unsigned char, 256>& FoldTable()
{
    static const std::array<unsigned char, 256> table = MakeFoldTable();
    return table;
}

void FoldInto(std::string_view s, std::string& out)
{
    const auto& table = FoldTable();
    out.resize(s.size());
    std::transform(s.begin(), s.end(), out.begin(),
                   [&table](char c) { return static_cast<char>(table[static_cast<unsigned char>(c)]); });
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
