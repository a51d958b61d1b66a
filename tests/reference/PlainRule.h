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

// An idiom as the rule reads it: folded and trimmed, and cut into its words.
struct Idiom
{
    explicit Idiom(std::string_view idiom) : folded(text::Fold(text::Trim(idiom))), words(Words(folded)) {}

    std::string folded;
    std::vector<std::string> words;
};

// A search text as the rule reads it: folded and trimmed as a phrase, and as words each folded.
struct Search
{
    explicit Search(std::string_view search) : phrase(text::Fold(text::Trim(search)))
    {
        for (const std::string& word : Words(search))
            words.push_back(text::Fold(word));
    }

    std::string phrase;
    std::vector<std::string> words;
};

inline bool PlainRule(const Idiom& idiom, const Search& search, bool wordsMode)
{
    if (!wordsMode)
        return !search.phrase.empty() && idiom.folded.find(search.phrase) != std::string::npos;
    for (const std::string& word : search.words)
        if (std::find(idiom.words.begin(), idiom.words.end(), word) == idiom.words.end())
            return false;
    return true;
}

inline bool PlainRule(std::string_view idiom, std::string_view search, bool wordsMode)
{
    return PlainRule(Idiom(idiom), Search(search), wordsMode);
}

} // namespace reference
