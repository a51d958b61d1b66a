#include "FTypy.h"

#include "text/Cp1250.h"

void TStringList::Add(std::string_view s)
{
    if (count_ == items_.size())
        items_.emplace_back();
    items_[count_++].assign(s);
}

void TSlowa::Split(std::string_view text)
{
    Lista.Clear();
    const std::size_t n = text.size();
    std::size_t start = 0; // 0-based: each piece after the first begins with its separator
    for (std::size_t i = 0; i < n; ++i) {
        if (text[i] == '\t' || text[i] == ' ') {
            std::string_view word = text::Trim(text.substr(start, i - start + 1));
            if (!word.empty())
                Lista.Add(word);
            start = i;
        }
    }
    std::string_view word = text::Trim(text.substr(start));
    if (!word.empty())
        Lista.Add(word);
}
