#pragma once

// The plain rule as written for the user, apart from the code under test, for the tests and
// the fuzzer to check the search against: phrase mode finds the folded, trimmed search text
// inside the folded, trimmed idiom; words mode finds every search word, folded, among the
// words of the folded idiom.

#include "text/Cp1250.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace reference {

// The words of a text: its stretches between TAB and SPACE, each trimmed, empty ones dropped.
inline std::vector<std::string> Words(std::string_view text)
{
    std::vector<std::string> words;
    std::string piece;
    auto flush = [&] {
        const std::string_view word = text::Trim(piece);
        if (!word.empty())
            words.emplace_back(word);
        piece.clear();
    };
    for (char c : text) {
        if (c == '\t' || c == ' ')
            flush();
        else
            piece += c;
    }
    flush();
    return words;
}

inline bool PlainRule(std::string_view idiom, std::string_view search, bool wordsMode)
{
    const std::string folded = text::Fold(text::Trim(idiom));
    if (!wordsMode) {
        const std::string phrase = text::Fold(text::Trim(search));
        return !phrase.empty() && folded.find(phrase) != std::string::npos;
    }
    const std::vector<std::string> idiomWords = Words(folded);
    for (const std::string& word : Words(search))
        if (std::find(idiomWords.begin(), idiomWords.end(), text::Fold(word)) == idiomWords.end())
            return false;
    return true;
}

} // namespace reference
