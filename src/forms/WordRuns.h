#pragma once

// Words as runs of letters and digits: the punctuation and blanks around them are not part of
// them. Letters are the Windows-1250 letters, those with a case partner and ß and µ.

#include "WordTable.h"
#include "text/Cp1250.h"

#include <array>
#include <string>
#include <string_view>

namespace detail {
constexpr std::array<bool, 256> MakeWordByteTable()
{
    std::array<bool, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[c] = text::kFoldTable[c] != c || text::kUnfoldTable[c] != c || (c >= '0' && c <= '9') ||
               c == 0xDF || c == 0xB5;
    return t;
}
} // namespace detail

inline constexpr std::array<bool, 256> kWordByte = detail::MakeWordByteTable();

// Calls `run` with each run of letters and digits of `text`, folded, and its key for a
// WordTable, in text order; stops and returns true as soon as `run` does.
template <typename Run> bool ForEachFoldedRun(std::string_view text, std::string& scratch, Run run)
{
    if (scratch.size() < text.size())
        scratch.resize(text.size());
    char* const folded = scratch.data();
    WordTable::Key key;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (kWordByte[byte]) {
            const unsigned char upper = text::kFoldTable[byte];
            folded[key.size] = static_cast<char>(upper);
            key.Add(upper);
        } else if (key.size != 0) {
            if (run(std::string_view(folded, key.size), key))
                return true;
            key = {};
        }
    }
    return key.size != 0 && run(std::string_view(folded, key.size), key);
}
