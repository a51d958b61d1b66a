#pragma once

// The option "all forms" worked out for one search. Words are runs of letters and digits, and
// a search word matches a word of a text when the two share a base form. Each distinct search
// word (words mode), or each word of the phrase in order (phrase mode), is a target: the set of
// its base forms. A word of a text gets the set of targets it matches, as bits.
//
// When every word of the texts to be judged has been stemmed beforehand, the words that match
// some target are few: they are collected once, in a table small enough to stay in the
// processor's nearest cache, and any other word matches nothing. A text can then match only
// if it holds one of the few words that match the target matched by fewest, which a substring
// test tells before the text's words are cut. Otherwise each word is stemmed when first met.

#include "forms/WordForms.h"
#include "forms/WordTable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class FormsSearch
{
public:
    using Bits = std::uint64_t;

    // Room for judging texts, kept by the caller from one text to the next.
    struct Scratch
    {
        std::string run;
        std::vector<Bits> found;
        std::vector<Bits> bits;
        std::vector<std::uint32_t> textWords;
    };

    // For the folded search words (words mode) or the folded phrase; null when they hold no
    // letter or digit, and so leave nothing to match by forms. `forms` must be loaded; it stems
    // the words met later that it does not know, unless `everyWordKnown` says there are none.
    static std::unique_ptr<const FormsSearch> Make(bool wordsMode, const std::vector<std::string>& words,
                                                   const std::string& phrase, bool plainLetters,
                                                   WordForms& forms, bool everyWordKnown);

    // Words mode: every search word shares a base form with a word of the text. Phrase mode: the
    // phrase's words follow one another in the text, each sharing a base form with its word.
    bool Matches(std::string_view text, Scratch& scratch) const;

private:
    FormsSearch(bool wordsMode, bool plainLetters, WordForms& forms, bool everyWordKnown);
    void WorkOutBits(WordForms::WordId id, Bits* bits) const;
    void CollectWanted();
    // With every word known: the bits of a word of the text, none for most.
    const Bits* WantedBits(std::uint32_t wanted) const
    {
        return wanted == WordTable::kAbsent ? none_.data() : &wantedBits_[wanted * chunks_];
    }
    // Otherwise: the bits of a word, worked out into `bits`.
    const Bits* StemmedBits(std::string_view folded, Bits* bits) const;

    bool wordsMode_;
    bool plainLetters_;
    WordForms* forms_;
    bool everyWordKnown_;

    std::vector<std::vector<WordForms::StemId>> targets_;
    std::size_t chunks_ = 1; // of 64 targets
    std::vector<Bits> all_;  // every target, by chunk
    std::vector<Bits> none_;

    // With every word known: the words that match some target, their bits, and the screen.
    WordTable wanted_{64};
    std::vector<Bits> wantedBits_;
    std::vector<std::string> screen_;
    bool screened_ = false;
};
