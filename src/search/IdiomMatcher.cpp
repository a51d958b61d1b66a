#include "IdiomMatcher.h"

#include "text/Cp1250.h"

// Inline in the record's test; the folding itself, once per search, is not.
inline const TStringList& IdiomMatcher::FoldedWords(const TStringList& words)
{
    bool same = words.Count() == typed_.Count();
    for (int i = 0; same && i < words.Count(); ++i)
        same = words[i] == typed_[i];
    if (!same)
        FoldWords(words);
    return folded_;
}

void IdiomMatcher::FoldWords(const TStringList& words)
{
    typed_.Clear();
    folded_.Clear();
    for (int i = 0; i < words.Count(); ++i) {
        typed_.Add(words[i]);
        text::FoldInto(text::Trim(words[i]), u_);
        folded_.Add(u_);
    }
}

// The substring tests compare with the folded idiom byte by byte as they go; the folded idiom
// is written out only for the records that reach the whole-word pass, which needs its words.
bool IdiomMatcher::Matches(std::string_view idiom, SearchCriteria& criteria)
{
    const std::string_view trimmed = text::Trim(idiom);
    if (!criteria.WordsMode)
        return text::OccursFolded(criteria.SearchPhrase, trimmed);
    const TStringList& words = FoldedWords(criteria.SearchWords.Lista);
    for (int i = words.Count() - 1; i >= 0; --i)
        if (!text::OccursFolded(words[i], trimmed))
            return false;
    text::FoldInto(trimmed, u_);
    criteria.IdiomWords.Split(u_);
    for (int i = words.Count() - 1; i >= 0; --i)
        if (!IdiomHasWord(criteria.IdiomWords, words[i]))
            return false;
    return true;
}

// The idiom's words come from splitting the folded idiom: Split has trimmed them and they are
// folded, so trimming and folding them again would change nothing.
bool IdiomMatcher::IdiomHasWord(const TSlowa& idiomWords, std::string_view word)
{
    for (int j = idiomWords.Lista.Count() - 1; j >= 0; --j)
        if (idiomWords.Lista[j] == word)
            return true;
    return false;
}
