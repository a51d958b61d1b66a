#pragma once

// The matching rule of a search, in one place: what the record filter asks of every record.

#include "FTypy.h"

#include <string>
#include <string_view>

// What the last search stored, judged against every record the table reads.
struct SearchCriteria
{
    TSlowa SearchWords;       // words of the last words-mode search, as typed
    TSlowa IdiomWords;        // scratch: the words of the idiom under test
    std::string SearchPhrase; // folded, trimmed text of the last phrase-mode search
    bool WordsMode = false;
};

class IdiomMatcher
{
public:
    // Phrase mode: the phrase occurs in the trimmed, folded idiom. Words mode: every search
    // word, trimmed and folded, is one of the words Split cuts from the folded idiom.
    bool Matches(std::string_view idiom, SearchCriteria& criteria);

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
