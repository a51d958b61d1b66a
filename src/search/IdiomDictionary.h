#pragma once

#include "IdiomMatcher.h"
#include "data/TSession.h"
#include "data/TStringField.h"
#include "data/TTable.h"
#include "forms/WordForms.h"
#include "schema/Schema.h"

#include <memory>
#include <string>
#include <string_view>

// A dictionary table with its fields, its record filter and its calculated meaning, and the
// criteria of the last search: what the window, the lookup tool, the benchmark and the tests
// all search through.
class IdiomDictionary
{
public:
    explicit IdiomDictionary(TSession& session = Session);
    IdiomDictionary(const IdiomDictionary&) = delete;
    IdiomDictionary& operator=(const IdiomDictionary&) = delete;

    TTable Wertal;
    TStringField WertalIdiom{Wertal, schema::kIdiom.name, schema::kIdiom.size};
    TStringField WertalZnaczenie{Wertal, schema::kZnaczenie.name, schema::kZnaczenie.size};
    TStringField WertalOpis{Wertal, schema::kOpis.name, schema::kOpis.size, TFieldKind::Calculated};
    SearchCriteria Criteria;

    // Stores the criteria of a search for `text`, which trims to something: the words Split
    // cuts from it, or the trimmed text folded, and the options. The other mode's criterion
    // stays as it was.
    void StoreCriteria(std::string_view text, bool wordsMode, SearchOptions options = {});
    // Closes the table and forgets what was learned from it, so that the next open reads the
    // file as it is then.
    void Close();
    // With the bound controls held back, switches the filter on and moves to the first match.
    // The first search with word forms first reads every entry once and stems its words.
    void ShowMatches();
    // Whether an entry matches the stored criteria: what the record filter decides. The meaning
    // counts only with the option that asks for it.
    bool Matches(std::string_view idiom, std::string_view meaning = {});

    // The word forms that the option "all forms" uses: Debian's Polish dictionary unless
    // another is named. Loading it is up to the caller, or waits for the first such search.
    WordForms& Forms() { return *forms_; }
    void UseFormsDictionary(std::string dictionary);

    // The table's events.
    void WertalFilterRecord(TTable& DataSet, bool& Accept);
    void WertalCalcFields(TTable& DataSet);

private:
    void LearnEveryWord();

    TSession& session_;
    bool everyWordLearned_ = false;
    std::unique_ptr<WordForms> forms_ = std::make_unique<WordForms>();
    IdiomMatcher matcher_;
};
