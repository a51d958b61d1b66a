#pragma once

// Windows-1250 is the program's inner text encoding: every text is a string of its bytes.
// Trim and upper-case fold work byte for byte on such strings.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace text {

// Removes every byte from 0 to 32 at both ends; nothing else.
std::string_view Trim(std::string_view s);

// The Windows-1250 upper-case mapping, one byte for one byte.
const std::array<unsigned char, 256>& FoldTable();

inline unsigned char FoldByte(unsigned char c)
{
    return FoldTable()[c];
}

// Writes the folded text into `out`, reusing its capacity.
void FoldInto(std::string_view s, std::string& out);
std::string Fold(std::string_view s);

char16_t Cp1250ToUnicode(unsigned char c);
// Empty when Windows-1250 has no byte for the character.
std::optional<unsigned char> UnicodeToCp1250(char32_t c);

} // namespace text
