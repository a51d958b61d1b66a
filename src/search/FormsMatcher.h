#pragma once

// The matching rule with word forms: words are runs of letters and digits, and a search word
// matches a word of the text when the two share a base form. Each distinct word of the table
// is stemmed once (WordForms); for each search, each distinct word gets once the set of search
// words it matches, as bits, so that a record costs a lookup per word.
//
// Once every word of the table is known (KnowAllWords), a search looks its texts' words up
// only among the few words that match some search word, in a table small enough to stay in
// the processor's nearest cache; any other word matches nothing.

#include "IdiomMatcher.h"
#include "forms/WordForms.h"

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

    // Stems the words of a text of the table that are new. Needs the forms loaded.
    void Learn(std::string_view text, WordForms& forms);
    // Every text judged from now on is one whose words `forms` knows, all learned; none is
    // when `forms` is null.
    void KnowAllWords(const WordForms* forms);

private:
    using Bits = std::uint64_t;

    bool Changed(const SearchCriteria& criteria, const WordForms& forms) const;
    void AddTargets(std::string_view text, bool deduplicate);
    // The id of a word of the text, with its bits for this search worked out.
    WordForms::WordId IdOf(std::string_view folded);
    // Which targets the word matches, chunk by chunk; valid until the next IdOf.
    const Bits* BitsAt(WordForms::WordId id) const { return &bits_[id * chunks_]; }
    void WorkOutBits(WordForms::WordId id, Bits* bits) const;
    // With every word known: the bits of a word of the text, none for most.
    const Bits* WantedBits(std::string_view folded, const WordTable::Key& key) const
    {
        const std::uint32_t wanted = wanted_.Find(folded, key);
        return wanted == WordTable::kAbsent ? none_.data() : &wantedBits_[wanted * chunks_];
    }
    void CollectWanted();

    // The criteria worked out last.
    WordForms* forms_ = nullptr;
    bool wordsMode_ = false;
    SearchOptions options_;
    std::vector<std::string> words_;
    std::string phrase_;
    bool usable_ = false;
    const WordForms* allKnown_ = nullptr; // the forms that know every word of the texts judged
    bool knowsAll_ = false;               // the criteria were worked out with every word known

    // One target per distinct search word (words mode) or per word of the phrase, in order.
    std::vector<std::vector<WordForms::StemId>> targets_;
    std::size_t chunks_ = 1; // of 64 targets
    std::vector<Bits> all_;  // every target, by chunk

    std::uint32_t generation_ = 0;           // of the criteria
    std::vector<std::uint32_t> generations_; // by word id: the search its bits are for
    std::vector<Bits> bits_;                 // by word id, chunks_ each

    // With every word known: the words that match some target, and their bits.
    WordTable wanted_{64};
    std::vector<Bits> wantedBits_;
    std::vector<Bits> none_;
    // With every word known, a text can match only if it holds one of the few words that match
    // the target matched by fewest: a substring test over the text, before its words are cut.
    std::vector<std::string> screen_;
    bool screened_ = false;

    // Scratch, keeping its capacity from one record to the next.
    std::string run_;
    std::vector<Bits> found_;
    std::vector<std::uint32_t> textWords_; // word ids, or with every word known, wanted ids
};
