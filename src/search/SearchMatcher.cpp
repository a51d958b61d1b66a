#include "SearchMatcher.h"

#include "PreparedSearch.h"
#include "forms/WordRuns.h"
#include "text/Cp1250.h"
#include "text/PlainLetters.h"

namespace {
// Whether `needle`, folded as `haystack` is, occurs in it; the substring screen of both rules.
template <bool PlainLetters> bool Occurs(std::string_view needle, std::string_view haystack)
{
    if constexpr (PlainLetters)
        return OccursPlainFolded(needle, haystack);
    else
        return text::OccursFolded(needle, haystack);
}

template <bool PlainLetters> void FoldText(std::string_view text, std::string& folded)
{
    if constexpr (PlainLetters)
        PlainFoldInto(text, folded);
    else
        text::FoldInto(text, folded);
}

bool IsWordByte(char c)
{
    return kWordByte[static_cast<unsigned char>(c)];
}

// Whether `needle` occurs in the folded text as whole words: where it neither begins nor ends
// inside a word.
bool OccursAsWords(std::string_view needle, std::string_view folded)
{
    const bool wordFirst = IsWordByte(needle.front());
    const bool wordLast = IsWordByte(needle.back());
    for (std::size_t at = folded.find(needle); at != std::string_view::npos;
         at = folded.find(needle, at + 1)) {
        const std::size_t end = at + needle.size();
        if ((!wordFirst || at == 0 || !IsWordByte(folded[at - 1])) &&
            (!wordLast || end == folded.size() || !IsWordByte(folded[end])))
            return true;
    }
    return false;
}
} // namespace

bool SearchMatcher::Matches(const PreparedSearch& search, std::string_view idiom, std::string_view meaning)
{
    if (search.RuleAlone())
        return MatchesRule<false>(search, idiom);
    return MatchesText(search, idiom, false) ||
           (search.Options().InMeanings && MatchesText(search, meaning, true));
}

// The rule of the idiom or of the meaning with the fold that the options ask for, and the word
// forms.
bool SearchMatcher::MatchesText(const PreparedSearch& search, std::string_view text, bool meaning)
{
    const FormsSearch* forms = search.Forms();
    if (forms && search.WordsMode())
        return forms->Matches(text, forms_);
    const bool plain = search.Options().PlainLetters;
    const bool rule =
        meaning ? (plain ? MatchesMeaningRule<true>(search, text) : MatchesMeaningRule<false>(search, text))
                : (plain ? MatchesRule<true>(search, text) : MatchesRule<false>(search, text));
    return rule || (forms && forms->Matches(text, forms_));
}

// The substring tests compare with the folded text byte by byte as they go; the folded text is
// written out only for the records that reach the whole-word pass, which needs its words.
template <bool PlainLetters>
bool SearchMatcher::MatchesRule(const PreparedSearch& search, std::string_view text)
{
    const std::string_view trimmed = text::Trim(text);
    if (!search.WordsMode())
        return Occurs<PlainLetters>(search.Phrase(PlainLetters), trimmed);
    const std::vector<std::string>& words = search.Words(PlainLetters);
    for (auto word = words.rbegin(); word != words.rend(); ++word)
        if (!Occurs<PlainLetters>(*word, trimmed))
            return false;
    FoldText<PlainLetters>(trimmed, folded_);
    IdiomWords.Split(folded_);
    for (auto word = words.rbegin(); word != words.rend(); ++word)
        if (!IdiomHasWord(*word))
            return false;
    return true;
}

// Likewise, with the words of prose: runs of letters and digits.
template <bool PlainLetters>
bool SearchMatcher::MatchesMeaningRule(const PreparedSearch& search, std::string_view text)
{
    if (!search.WordsMode()) {
        const std::string& phrase = search.Phrase(PlainLetters);
        if (!Occurs<PlainLetters>(phrase, text))
            return false;
        FoldText<PlainLetters>(text, folded_);
        return OccursAsWords(phrase, folded_);
    }
    const std::vector<std::string>& words = search.MeaningWords(PlainLetters);
    if (words.empty())
        return false;
    for (const std::string& word : words)
        if (!Occurs<PlainLetters>(word, text))
            return false;
    FoldText<PlainLetters>(text, folded_);
    for (const std::string& word : words)
        if (!OccursAsWords(word, folded_))
            return false;
    return true;
}

// The text's words come from splitting the folded text: Split has trimmed them and they are
// folded, so trimming and folding them again would change nothing.
bool SearchMatcher::IdiomHasWord(std::string_view word) const
{
    for (int j = IdiomWords.Lista.Count() - 1; j >= 0; --j)
        if (IdiomWords.Lista[j] == word)
            return true;
    return false;
}
