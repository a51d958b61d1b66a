#pragma once

#include "IdiomMatcher.h"
#include "Schema.h"
#include "data/TSession.h"
#include "data/TStringField.h"
#include "data/TTable.h"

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
    // cuts from it, or the trimmed text folded. The other mode's criterion stays as it was.
    void StoreCriteria(std::string_view text, bool wordsMode);
    // With the bound controls held back, switches the filter on and moves to the first match.
    void ShowMatches();
    // Whether an idiom matches the stored criteria: what the record filter decides.
    bool Matches(std::string_view idiom);

    // The table's events.
    void WertalFilterRecord(TTable& DataSet, bool& Accept);
    void WertalCalcFields(TTable& DataSet);

private:
    IdiomMatcher matcher_;
};
