#pragma once

// The matching rule of a search, in one place: what the record filter asks of every record.

#include "FTypy.h"
#include "SearchOptions.h"

#include <memory>
#include <string>
#include <string_view>

class FormsMatcher;
class WordForms;

// What the last search stored, judged against every record the table reads.
struct SearchCriteria
{
    TSlowa SearchWords;       // words of the last words-mode search, as typed
    TSlowa IdiomWords;        // scratch: the words of the idiom under test
    std::string SearchPhrase; // folded, trimmed text of the last phrase-mode search
    bool WordsMode = false;
    SearchOptions Options; // of the last search
};

class IdiomMatcher
{
public:
    IdiomMatcher();
    ~IdiomMatcher();

    // Phrase mode: the phrase occurs in the trimmed, folded idiom. Words mode: every search
    // word, trimmed and folded, is one of the words Split cuts from the folded idiom.
    bool Matches(std::string_view idiom, SearchCriteria& criteria);

    // The same with the criteria's options. With "plain letters" both sides are folded with the
    // Polish letters as Latin ones. With "all forms" a word matches by its forms (FormsMatcher)
    // wherever it matches by the rule alone, and more; a phrase matches by its words' forms or
    // as the rule has it. With "in meanings" the meaning is judged as the idiom is, and either
    // may match.
    bool Matches(std::string_view idiom, std::string_view meaning, SearchCriteria& criteria,
                 WordForms& forms);

    // For the word forms: stems the words of an entry of the table, and then tells that every
    // entry to be judged is one of those (or, with null, no longer).
    void Learn(std::string_view idiom, std::string_view meaning, WordForms& forms);
    void KnowAllWords(const WordForms* forms);

private:
    bool MatchesText(std::string_view text, SearchCriteria& criteria, bool plainLetters);
    template <bool PlainLetters> bool MatchesFolded(std::string_view entry, SearchCriteria& criteria);
    bool IdiomHasWord(const TSlowa& idiomWords, std::string_view word);
    const std::string& PlainPhrase(const std::string& phrase);
    // The search words trimmed and folded, folded anew only when they differ from the words
    // folded last: once per search rather than once per record.
    const TStringList& FoldedWords(const TStringList& words);
    [[gnu::noinline]] void FoldWords(const TStringList& words);

    // Keep their capacity from one record to the next.
    std::string u_;
    TStringList typed_;
    TStringList folded_;
    TStringList plainFolded_; // folded_ with the Polish letters as Latin ones
    std::string phrase_;      // the phrase plainPhrase_ was made from
    std::string plainPhrase_;

    std::unique_ptr<FormsMatcher> forms_;
};
