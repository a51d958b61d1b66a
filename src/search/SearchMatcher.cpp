#include "SearchMatcher.h"

#include "PreparedSearch.h"
#include "text/Cp1250.h"
#include "text/PlainLetters.h"

bool SearchMatcher::Matches(const PreparedSearch& search, std::string_view idiom, std::string_view meaning)
{
    if (search.RuleAlone())
        return MatchesRule<false>(search, idiom);
    return MatchesText(search, idiom) || (search.Options().InMeanings && MatchesText(search, meaning));
}

// The rule with the fold that the options ask for, and the word forms.
bool SearchMatcher::MatchesText(const PreparedSearch& search, std::string_view text)
{
    const FormsSearch* forms = search.Forms();
    if (forms && search.WordsMode())
        return forms->Matches(text, forms_);
    const bool rule =
        search.Options().PlainLetters ? MatchesRule<true>(search, text) : MatchesRule<false>(search, text);
    return rule || (forms && forms->Matches(text, forms_));
}

// The substring tests compare with the folded text byte by byte as they go; the folded text is
// written out only for the records that reach the whole-word pass, which needs its words.
template <bool PlainLetters>
bool SearchMatcher::MatchesRule(const PreparedSearch& search, std::string_view text)
{
    const auto occurs = [](std::string_view needle, std::string_view haystack) {
        if constexpr (PlainLetters)
            return OccursPlainFolded(needle, haystack);
        else
            return text::OccursFolded(needle, haystack);
    };
    const std::string_view trimmed = text::Trim(text);
    if (!search.WordsMode())
        return occurs(search.Phrase(PlainLetters), trimmed);
    const std::vector<std::string>& words = search.Words(PlainLetters);
    for (auto word = words.rbegin(); word != words.rend(); ++word)
        if (!occurs(*word, trimmed))
            return false;
    if constexpr (PlainLetters)
        PlainFoldInto(trimmed, folded_);
    else
        text::FoldInto(trimmed, folded_);
    IdiomWords.Split(folded_);
    for (auto word = words.rbegin(); word != words.rend(); ++word)
        if (!IdiomHasWord(*word))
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
