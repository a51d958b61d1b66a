#pragma once

// Conversion between the program's Windows-1250 texts and Qt's Unicode strings, at the
// edges of the program: the window and the command-line tools.

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace text {

QString ToUnicode(std::string_view cp1250);

// Empty when the text holds a character that Windows-1250 lacks.
std::optional<std::string> ToCp1250(const QString& unicode);

// Index of the first character that Windows-1250 lacks, or -1.
qsizetype FirstUnencodable(const QString& unicode);

} // namespace text
