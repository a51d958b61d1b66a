#pragma once

// A search worked out once, before the table is read: its mode, its words or its phrase folded
// (and with the Polish letters as plain ones when the option asks for that), what the option
// "all forms" looks for, and its options. It never changes: the next search is a new value.
// SearchMatcher judges a record's texts by it.

#include "FTypy.h"
#include "FormsSearch.h"
#include "SearchOptions.h"

#include <memory>
#include <string>
#include <vector>

class WordForms;

// What a search was asked for, as the search command stores it.
struct SearchCriteria
{
    TSlowa SearchWords;       // words of the last words-mode search, as typed
    std::string SearchPhrase; // folded, trimmed text of the last phrase-mode search
    bool WordsMode = false;
    SearchOptions Options; // of the last search
};

class PreparedSearch
{
public:
    // `forms`: the loaded word forms that "all forms" matches by, or null, when that option
    // counts as off. `everyWordKnown`: they have stemmed every word of the texts to be judged.
    PreparedSearch(const SearchCriteria& criteria, WordForms* forms, bool everyWordKnown);

    bool WordsMode() const { return wordsMode_; }
    // The options as the search honours them.
    const SearchOptions& Options() const { return options_; }
    // No option: the rule alone, on the idiom alone.
    bool RuleAlone() const { return ruleAlone_; }

    // Words mode: the search words trimmed and folded, in the order typed. With `plainLetters`,
    // folded with the Polish letters as plain ones.
    const std::vector<std::string>& Words(bool plainLetters) const
    {
        return plainLetters ? plainWords_ : words_;
    }
    // Phrase mode: the phrase, folded likewise.
    const std::string& Phrase(bool plainLetters) const { return plainLetters ? plainPhrase_ : phrase_; }
    // Words mode, as a meaning is read: the runs of letters and digits of the search words,
    // folded likewise; none when they hold no letter or digit.
    const std::vector<std::string>& MeaningWords(bool plainLetters) const
    {
        return plainLetters ? plainMeaningWords_ : meaningWords_;
    }
    // What "all forms" looks for; null when the search does not match by forms.
    const FormsSearch* Forms() const { return forms_.get(); }

private:
    bool wordsMode_;
    SearchOptions options_;
    bool ruleAlone_;
    std::vector<std::string> words_;
    std::vector<std::string> plainWords_;
    std::vector<std::string> meaningWords_;
    std::vector<std::string> plainMeaningWords_;
    std::string phrase_;
    std::string plainPhrase_;
    std::unique_ptr<const FormsSearch> forms_;
};
