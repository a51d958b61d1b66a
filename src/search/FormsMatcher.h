#pragma once

// The matching rule with word forms: words are runs of letters and digits, and a search word
// matches a word of the text when the two share a base form. Each distinct word of the table
// is stemmed once (WordForms); for each search, each distinct word gets once the set of search
// words it matches, as bits, so that a record costs a lookup per word.

#include "IdiomMatcher.h"
#include "WordForms.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class FormsMatcher
{
public:
    // Takes the criteria of the search, working them out again only when they have changed.
    // False when they leave nothing to match by forms (no letter or digit in the search text,
    // or no dictionary to load): the plain rule decides then.
    bool Prepare(const SearchCriteria& criteria, WordForms& forms);

    // Words mode: every search word shares a base form with a word of the text. Phrase mode: the
    // phrase's words follow one another in the text, each sharing a base form with its word.
    bool Matches(std::string_view text);

private:
    using Bits = std::uint64_t;

    bool Changed(const SearchCriteria& criteria, const WordForms& forms) const;
    void AddTargets(std::string_view text, bool deduplicate);
    // The id of a word of the text, with its bits for this search worked out.
    WordForms::WordId IdOf(std::string_view folded);
    // Which targets the word matches, chunk by chunk; valid until the next IdOf.
    const Bits* BitsAt(WordForms::WordId id) const { return &bits_[id * chunks_]; }

    // The criteria worked out last.
    WordForms* forms_ = nullptr;
    bool wordsMode_ = false;
    SearchOptions options_;
    std::vector<std::string> words_;
    std::string phrase_;
    bool usable_ = false;

    // One target per distinct search word (words mode) or per word of the phrase, in order.
    std::vector<std::vector<WordForms::StemId>> targets_;
    std::size_t chunks_ = 1; // of 64 targets
    std::vector<Bits> all_;  // every target, by chunk

    std::uint32_t generation_ = 0;           // of the criteria
    std::vector<std::uint32_t> generations_; // by word id: the search its bits are for
    std::vector<Bits> bits_;                 // by word id, chunks_ each

    // Scratch, keeping its capacity from one record to the next.
    std::string run_;
    std::vector<Bits> found_;
    std::vector<WordForms::WordId> textWords_;
};
