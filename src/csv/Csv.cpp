#include "Csv.h"

#include "text/Translatable.h"

namespace csv {

ParseError::ParseError(std::size_t line, const char* text)
    : std::runtime_error("line " + std::to_string(line) + ": " + text), line_(line), text_(text)
{
}

Reader::Reader(std::string_view text) : text_(text)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text_.starts_with(kByteOrderMark))
        pos_ = kByteOrderMark.size();
}

bool Reader::Next(Row& row)
{
    if (pos_ >= text_.size())
        return false;
    row.line = line_;
    row.fields.clear();
    for (;;) {
        std::string& field = row.fields.emplace_back();
        if (text_[pos_] == '"')
            ReadQuoted(field, row.line);
        else
            ReadPlain(field);

        if (pos_ >= text_.size())
            return true;
        const char c = text_[pos_++];
        if (c == ',') {
            if (pos_ >= text_.size()) {
                row.fields.emplace_back(); // a trailing comma ends with an empty field
                return true;
            }
            continue;
        }
        if (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n')
            ++pos_;
        ++line_;
        return true;
    }
}

void Reader::ReadQuoted(std::string& field, std::size_t rowLine)
{
    ++pos_; // opening quote
    for (;;) {
        if (pos_ >= text_.size())
            throw ParseError(rowLine, TRANSLATABLE("Csv", "a quoted field is not closed"));
        const char c = text_[pos_++];
        if (c == '"') {
            if (pos_ < text_.size() && text_[pos_] == '"') {
                field += '"';
                ++pos_;
                continue;
            }
            break;
        }
        if (c == '\n')
            ++line_;
        field += c;
    }
    if (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\r' && text_[pos_] != '\n')
        throw ParseError(line_, TRANSLATABLE("Csv", "unexpected text after a closing quote"));
}

void Reader::ReadPlain(std::string& field)
{
    const std::size_t end = text_.find_first_of(",\r\n\"", pos_);
    const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
    if (stop < text_.size() && text_[stop] == '"')
        throw ParseError(line_, TRANSLATABLE("Csv", "a quote inside an unquoted field"));
    field.assign(text_.substr(pos_, stop - pos_));
    pos_ = stop;
}

} // namespace csv
