#include "IdiomMatcher.h"

#include "FormsMatcher.h"
#include "text/Cp1250.h"
#include "text/PlainLetters.h"

IdiomMatcher::IdiomMatcher() : forms_(std::make_unique<FormsMatcher>()) {}

IdiomMatcher::~IdiomMatcher() = default;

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
    plainFolded_.Clear();
    for (int i = 0; i < words.Count(); ++i) {
        typed_.Add(words[i]);
        text::FoldInto(text::Trim(words[i]), u_);
        folded_.Add(u_);
        plainFolded_.Add(PlainFold(u_));
    }
}

const std::string& IdiomMatcher::PlainPhrase(const std::string& phrase)
{
    if (phrase != phrase_) {
        phrase_ = phrase;
        plainPhrase_ = PlainFold(phrase);
    }
    return plainPhrase_;
}

bool IdiomMatcher::Matches(std::string_view idiom, std::string_view meaning, SearchCriteria& criteria,
                           WordForms& forms)
{
    const SearchOptions& options = criteria.Options;
    if (!options.Any())
        return Matches(idiom, criteria);
    auto matches = [&](std::string_view text) {
        if (!options.AllForms || !forms_->Prepare(criteria, forms))
            return MatchesText(text, criteria, options.PlainLetters);
        if (criteria.WordsMode)
            return forms_->Matches(text);
        return MatchesText(text, criteria, options.PlainLetters) || forms_->Matches(text);
    };
    return matches(idiom) || (options.InMeanings && matches(meaning));
}

void IdiomMatcher::Learn(std::string_view idiom, std::string_view meaning, WordForms& forms)
{
    forms_->Learn(idiom, forms);
    forms_->Learn(meaning, forms);
}

void IdiomMatcher::KnowAllWords(const WordForms* forms)
{
    forms_->KnowAllWords(forms);
}

// The substring tests compare with the folded idiom byte by byte as they go; the folded idiom
// is written out only for the records that reach the whole-word pass, which needs its words.
template <bool PlainLetters>
bool IdiomMatcher::MatchesFolded(std::string_view entry, SearchCriteria& criteria)
{
    const auto occurs = [](std::string_view needle, std::string_view haystack) {
        if constexpr (PlainLetters)
            return OccursPlainFolded(needle, haystack);
        else
            return text::OccursFolded(needle, haystack);
    };
    const std::string_view trimmed = text::Trim(entry);
    if (!criteria.WordsMode)
        return occurs(PlainLetters ? PlainPhrase(criteria.SearchPhrase) : criteria.SearchPhrase, trimmed);
    const TStringList& folded = FoldedWords(criteria.SearchWords.Lista);
    const TStringList& words = PlainLetters ? plainFolded_ : folded;
    for (int i = words.Count() - 1; i >= 0; --i)
        if (!occurs(words[i], trimmed))
            return false;
    if constexpr (PlainLetters)
        PlainFoldInto(trimmed, u_);
    else
        text::FoldInto(trimmed, u_);
    criteria.IdiomWords.Split(u_);
    for (int i = words.Count() - 1; i >= 0; --i)
        if (!IdiomHasWord(criteria.IdiomWords, words[i]))
            return false;
    return true;
}

// The rule of the plain search, for an idiom or a meaning, with the fold that the option asks for.
bool IdiomMatcher::MatchesText(std::string_view text, SearchCriteria& criteria, bool plainLetters)
{
    return plainLetters ? MatchesFolded<true>(text, criteria) : MatchesFolded<false>(text, criteria);
}

bool IdiomMatcher::Matches(std::string_view idiom, SearchCriteria& criteria)
{
    return MatchesFolded<false>(idiom, criteria);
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
