#pragma once

// A reader for CSV text as RFC 4180 describes it: fields separated by commas, records by
// line breaks (CRLF or LF), fields in double quotes may hold commas, line breaks and
// doubled quotes. Bytes are passed through as they are; a UTF-8 byte order mark at the
// start is skipped.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace csv {

// Malformed CSV; `line` is the 1-based line where the fault lies, and `text` says what it is,
// marked for translation (its message puts both together in English).
class ParseError : public std::runtime_error
{
public:
    ParseError(std::size_t line, const char* text);
    std::size_t line() const { return line_; }
    const char* text() const { return text_; }

private:
    std::size_t line_;
    const char* text_;
};

struct Row
{
    std::vector<std::string> fields;
    std::size_t line = 0; // 1-based line on which the row starts
};

class Reader
{
public:
    // `text` must outlive the reader.
    explicit Reader(std::string_view text);

    // Reads the next row into `row`; false when the text is used up. An empty line is a row
    // with one empty field.
    bool Next(Row& row);

private:
    void ReadQuoted(std::string& field, std::size_t rowLine);
    void ReadPlain(std::string& field);

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
};

} // namespace csv
