#include "DictionaryText.h"

#include "Cp1250.h"

#include <array>

namespace text {

namespace {
// ISO-8859-2 from 0xA0 to 0xBF; below it is ASCII and the C1 controls, above it the same
// letters as Windows-1250 has there.
constexpr char16_t kLatin2A0[32] = {0x00A0, 0x0104, 0x02D8, 0x0141, 0x00A4, 0x013D, 0x015A, 0x00A7,
                                    0x00A8, 0x0160, 0x015E, 0x0164, 0x0179, 0x00AD, 0x017D, 0x017B,
                                    0x00B0, 0x0105, 0x02DB, 0x0142, 0x00B4, 0x013E, 0x015B, 0x02C7,
                                    0x00B8, 0x0161, 0x015F, 0x0165, 0x017A, 0x02DD, 0x017E, 0x017C};

char16_t Latin2ToUnicode(unsigned char c)
{
    if (c < 0xA0)
        return c;
    if (c < 0xC0)
        return kLatin2A0[c - 0xA0];
    return Cp1250ToUnicode(c);
}

// Windows-1250 byte to ISO-8859-2 byte, -1 where ISO-8859-2 lacks the character.
const std::array<int, 256>& Cp1250ToLatin2()
{
    static const std::array<int, 256> table = [] {
        std::array<int, 256> t;
        t.fill(-1);
        for (int latin2 = 0; latin2 < 256; ++latin2) {
            const auto cp1250 = UnicodeToCp1250(Latin2ToUnicode(static_cast<unsigned char>(latin2)));
            if (cp1250)
                t[*cp1250] = latin2;
        }
        return t;
    }();
    return table;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The next character of UTF-8 text at `i`, moving `i` past it; empty on a malformed sequence.
std::optional<char32_t> NextUtf8(std::string_view s, std::size_t& i)
{
    const auto lead = static_cast<unsigned char>(s[i++]);
    if (lead < 0x80)
        return lead;
    int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (more < 0 || i + static_cast<std::size_t>(more) > s.size())
        return std::nullopt;
    char32_t c = lead & (0x3F >> more);
    for (; more > 0; --more) {
        const auto next = static_cast<unsigned char>(s[i++]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        c = (c << 6) | (next & 0x3F);
    }
    return c;
}
} // namespace

std::optional<DictionaryCharset> CharsetNamed(std::string_view name)
{
    std::string upper;
    for (char c : name)
        if (c != '-' && c != '_')
            upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 0x20 : c);
    if (upper == "ISO88592")
        return DictionaryCharset::Latin2;
    if (upper == "UTF8")
        return DictionaryCharset::Utf8;
    return std::nullopt;
}

std::optional<std::string> FromCp1250(std::string_view cp1250, DictionaryCharset charset)
{
    std::string out;
    out.reserve(cp1250.size() * 2);
    for (char c : cp1250) {
        const auto byte = static_cast<unsigned char>(c);
        if (charset == DictionaryCharset::Utf8) {
            AppendUtf8(out, Cp1250ToUnicode(byte));
            continue;
        }
        const int latin2 = Cp1250ToLatin2()[byte];
        if (latin2 < 0)
            return std::nullopt;
        out += static_cast<char>(latin2);
    }
    return out;
}

std::optional<std::string> ToCp1250(std::string_view text, DictionaryCharset charset)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c;
        if (charset == DictionaryCharset::Utf8) {
            const auto next = NextUtf8(text, i);
            if (!next)
                return std::nullopt;
            c = *next;
        } else {
            c = Latin2ToUnicode(static_cast<unsigned char>(text[i++]));
        }
        const auto byte = UnicodeToCp1250(c);
        if (!byte)
            return std::nullopt;
        out += static_cast<char>(*byte);
    }
    return out;
}

} // namespace text
