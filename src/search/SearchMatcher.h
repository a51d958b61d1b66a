#pragma once

// The matching rule of a search, in one place: what the record filter asks of every record.
// It judges a record's texts by a prepared search; its scratch space is its own and keeps its
// capacity from one record to the next.

#include "FTypy.h"
#include "FormsSearch.h"

#include <string>
#include <string_view>

class PreparedSearch;

class SearchMatcher
{
public:
    // The rule: in phrase mode the phrase occurs in the trimmed, folded text; in words mode
    // every search word is one of the words Split cuts from it. With "plain letters" both sides
    // are folded with the Polish letters as Latin ones. With "all forms" a word matches by its
    // forms (FormsSearch) wherever it matches by the rule alone, and more; a phrase matches by
    // its words' forms or as the rule has it. With "in meanings" the meaning may match too, read
    // as prose: its words are runs of letters and digits, and a phrase neither begins nor ends
    // inside one of them, so that "oczy" finds "oczy," there but not "oczywiste".
    bool Matches(const PreparedSearch& search, std::string_view idiom, std::string_view meaning);

private:
    bool MatchesText(const PreparedSearch& search, std::string_view text, bool meaning);
    template <bool PlainLetters> bool MatchesRule(const PreparedSearch& search, std::string_view text);
    template <bool PlainLetters> bool MatchesMeaningRule(const PreparedSearch& search, std::string_view text);
    bool IdiomHasWord(std::string_view word) const;

    std::string folded_; // the text under test, folded
    TSlowa IdiomWords;   // the words of the folded text under test
    FormsSearch::Scratch forms_;
};
