#pragma once

#include "PreparedSearch.h"
#include "SearchMatcher.h"
#include "data/TSession.h"
#include "data/TStringField.h"
#include "data/TTable.h"
#include "forms/FormsCache.h"
#include "forms/WordForms.h"
#include "schema/Schema.h"
#include "text/Translatable.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// A dictionary table with its fields, its record filter and its calculated meaning, and the
// search it filters by: what the window, the lookup tool, the benchmark and the tests all
// search through.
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

    // Stores the criteria of a search for `text`, which trims to something: the words Split
    // cuts from it, or the trimmed text folded, and the options; the other mode's criterion
    // stays as it was. Then prepares the search from them, which the filter judges every record
    // by from now on. The first search with word forms on the open table reads every entry once
    // and stems its words, or reads their forms from the cache that such a search wrote before.
    void StoreCriteria(std::string_view text, bool wordsMode, SearchOptions options = {});
    const SearchCriteria& Criteria() const { return criteria_; }
    // Closes the table and forgets what was learned from it, so that the next open reads the
    // file as it is then.
    void Close();
    // With the bound controls held back, switches the filter on and moves to the first match.
    void ShowMatches();
    // Whether an entry matches the search: what the record filter decides. The meaning counts
    // only with the option that asks for it.
    bool Matches(std::string_view idiom, std::string_view meaning = {});

    // Why an option cannot be had here, in words for the user; none when it can. Loads nothing.
    std::optional<TranslatableText> Unavailable(bool SearchOptions::*option) const;
    // The options the next search is likely to have: what they need starts loading now, so
    // that the search does not wait for it.
    void Expect(const SearchOptions& options);

    // The word forms that the option "all forms" uses: Debian's Polish dictionary unless
    // another is named. They load for the first search that needs them, or when expected.
    WordForms& Forms() { return *forms_; }
    void UseFormsDictionary(std::string dictionary);

    // The table's events.
    void WertalFilterRecord(TTable& DataSet, bool& Accept);
    void WertalCalcFields(TTable& DataSet);

private:
    void Prepare();
    void LearnEveryWord();
    std::string TablePath() const;

    TSession& session_;
    SearchCriteria criteria_;
    std::unique_ptr<WordForms> forms_ = std::make_unique<WordForms>();
    // Every word of the open table's entries is stemmed in forms_.
    bool everyWordLearned_ = false;
    // The cache of the open table's word forms, once a search with them has looked for it, and
    // how many words it holds.
    std::unique_ptr<const FormsCache> cache_;
    std::size_t cachedWords_ = 0;
    std::unique_ptr<const PreparedSearch> search_;
    SearchMatcher matcher_;
};
