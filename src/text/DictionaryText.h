#pragma once

// Words between the program's Windows-1250 and the text of a word-form dictionary's files:
// ISO-8859-2, as Debian's Polish dictionary has it, or UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace text {

enum class DictionaryCharset { Latin2, Utf8 };

// From the name a dictionary declares (its SET line); empty for a charset not handled.
std::optional<DictionaryCharset> CharsetNamed(std::string_view name);

// Empty when the other side has no character for one of the text's.
std::optional<std::string> FromCp1250(std::string_view cp1250, DictionaryCharset charset);
std::optional<std::string> ToCp1250(std::string_view text, DictionaryCharset charset);

} // namespace text
