#pragma once

// The matching rule of a search: the window's record filter and the lookup tool both
// call it, so that one rule decides what an idiom matches.

#include "FTypy.h"

#include <string>
#include <string_view>

struct SearchCriteria
{
    const TSlowa& SearchWords;       // words of the last words-mode search, as typed
    TSlowa& IdiomWords;              // scratch: the words of the idiom under test
    const std::string& SearchPhrase; // folded, trimmed text of the last phrase-mode search
    bool WordsMode;
};

class IdiomFilter
{
public:
    // Decides for one idiom. In words mode Accept is only ever set to false, so that the
    // true the table preset stands for a match.
    void FilterRecord(std::string_view idiom, const SearchCriteria& criteria, bool& Accept);

private:
    bool IdiomHasWord(const TSlowa& idiomWords, std::string_view word);
    // The search words trimmed and folded, folded anew only when they differ from the words
    // folded last: once per search rather than once per record.
    const TStringList& FoldedWords(const TStringList& words);
    [[gnu::noinline]] void FoldWords(const TStringList& words);

    // Keep their capacity from one record to the next.
    std::string u_;
    TStringList typed_;
    TStringList folded_;
};
