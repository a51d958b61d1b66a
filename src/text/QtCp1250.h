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

// What a one-line box keeps of a pasted text: line breaks and tabs become spaces (a Windows
// line break one space), and the characters that Windows-1250 lacks are left out, each added
// once to `leftOut` in the order of the text.
QString OneLineCp1250(const QString& pasted, QString& leftOut);

} // namespace text
