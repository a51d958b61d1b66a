#pragma once

#include <array>

namespace text {

// Byte -> Unicode code point for one 8-bit code page.
using UnicodeTable = std::array<char16_t, 256>;

extern const UnicodeTable kCp1250;
extern const UnicodeTable kCp1252;
extern const UnicodeTable kCp437;
extern const UnicodeTable kCp850;
extern const UnicodeTable kCp852;
extern const UnicodeTable kCp857;
extern const UnicodeTable kCp866;

} // namespace text
