#pragma once

// The plain rule as written for the user, apart from the code under test, for the tests and
// the fuzzer to check the search against: phrase mode finds the folded, trimmed search text
// inside the folded, trimmed idiom; words mode finds every search word, folded, among the
// words of the folded idiom. And the rule of a meaning, which is prose: its words are runs of
// letters and digits, and a phrase must neither begin nor end inside one of them.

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

// The Windows-1250 letters, those with a case partner and ß and µ, and the digits.
inline bool LetterOrDigit(char c)
{
    const auto b = static_cast<unsigned char>(c);
    if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'))
        return true;
    if (b >= 0xC0)
        return b != 0xD7 && b != 0xF7 && b != 0xFF;
    for (const unsigned char letter : {0x8A, 0x8C, 0x8D, 0x8E, 0x8F, 0x9A, 0x9C, 0x9D, 0x9E, 0x9F, 0xA3,
                                       0xA5, 0xAA, 0xAF, 0xB3, 0xB5, 0xB9, 0xBA, 0xBC, 0xBE, 0xBF})
        if (b == letter)
            return true;
    return false;
}

// The words of prose: its runs of letters and digits.
inline std::vector<std::string> Runs(std::string_view text)
{
    std::vector<std::string> runs(1);
    for (char c : text) {
        if (LetterOrDigit(c))
            runs.back() += c;
        else if (!runs.back().empty())
            runs.emplace_back();
    }
    if (runs.back().empty())
        runs.pop_back();
    return runs;
}

// A search text as the rule reads it: folded and trimmed as a phrase, and as words each folded.
struct Search
{
    explicit Search(std::string_view search)
        : phrase(text::Fold(text::Trim(search))), runs(Runs(text::Fold(search)))
    {
        for (const std::string& word : Words(search))
            words.push_back(text::Fold(word));
    }

    std::string phrase;
    std::vector<std::string> words;
    std::vector<std::string> runs; // of letters and digits, as a meaning's words are read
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

// A meaning as the rule reads it, once for all the searches: folded, and its runs of letters
// and digits.
struct Meaning
{
    explicit Meaning(std::string_view meaning) : folded(text::Fold(meaning)), runs(Runs(folded)) {}

    std::string folded;
    std::vector<std::string> runs;
};

// Words mode finds every run of the folded search text among the runs of the folded meaning,
// and nothing for a search without one; phrase mode finds the folded, trimmed search text in
// the folded meaning where no letter or digit comes right before a letter or digit it begins
// with, nor right after one it ends with.
inline bool MeaningRule(const Meaning& meaning, const Search& search, bool wordsMode)
{
    if (wordsMode) {
        for (const std::string& run : search.runs)
            if (std::find(meaning.runs.begin(), meaning.runs.end(), run) == meaning.runs.end())
                return false;
        return !search.runs.empty();
    }
    const std::string& phrase = search.phrase;
    const std::string& folded = meaning.folded;
    if (phrase.empty())
        return false;
    for (std::size_t at = folded.find(phrase); at != std::string::npos; at = folded.find(phrase, at + 1)) {
        const std::size_t end = at + phrase.size();
        if ((at == 0 || !LetterOrDigit(folded[at - 1]) || !LetterOrDigit(phrase.front())) &&
            (end == folded.size() || !LetterOrDigit(folded[end]) || !LetterOrDigit(phrase.back())))
            return true;
    }
    return false;
}

inline bool MeaningRule(std::string_view meaning, std::string_view search, bool wordsMode)
{
    return MeaningRule(Meaning(meaning), Search(search), wordsMode);
}

} // namespace reference
