#pragma once

#include <string>
#include <string_view>
#include <vector>

// An ordered, unsorted list of strings that keeps duplicates. Clearing keeps the strings'
// capacity, so that refilling it for every record allocates nothing once it has warmed up.
class TStringList
{
public:
    void Clear() { count_ = 0; }
    void Add(std::string_view s);
    int Count() const { return static_cast<int>(count_); }
    const std::string& operator[](int index) const { return items_[static_cast<std::size_t>(index)]; }

private:
    std::vector<std::string> items_;
    std::size_t count_ = 0;
};

// A word list: the words of the last text given to Split.
class TSlowa
{
public:
    TStringList Lista;

    // Cuts the text at TAB and SPACE into trimmed, non-empty words, in text order.
    void Split(std::string_view text);
};
