#pragma once

// Which base forms a Polish word may be a form of, from Hunspell's Polish dictionary, less
// its readings that the table of exclusions drops, and the table of irregular forms. A word is stemmed once,
// the first time it is asked for; after that asking costs a lookup. Base forms are compared as ids.
//
// The dictionary loads once, on first use or on another thread started beforehand.

#include "IrregularForms.h"
#include "WordTable.h"
#include "text/Translatable.h"

#include <cstdint>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Hunspell;

class WordForms
{
public:
    using WordId = std::uint32_t;
    using StemId = std::uint32_t;
    static constexpr WordId kUnknownWord = WordTable::kAbsent;

    // Debian's Polish dictionary, from the package hunspell-pl.
    static constexpr char kDebianDictionary[] = "/usr/share/hunspell/pl_PL";

    // The dictionary whose .aff and .dic files share the name `dictionary` (given with either
    // extension or none); Debian's Polish one when empty.
    explicit WordForms(std::string dictionary = {});
    ~WordForms();
    WordForms(const WordForms&) = delete;
    WordForms& operator=(const WordForms&) = delete;

    const std::string& AffFile() const { return aff_; }
    const std::string& DicFile() const { return dic_; }
    // Whether both files are there to read; loads nothing.
    bool Installed() const;
    // What the user is told when the dictionary cannot be used: which package provides it.
    TranslatableText MissingMessage() const;

    // Starts loading on another thread, unless loading has begun.
    void LoadInBackground();
    // Loads now, or waits for the load begun before; whether the dictionary can be used.
    bool Load();
    // Whether loading has begun, on this thread or another.
    bool LoadBegun() const { return loading_.valid() || loadEnded_; }
    // How long loading took, in seconds, once it has ended.
    double LoadSeconds() const { return loadSeconds_; }

    // The id of a folded word (Windows-1250, as the upper-case fold leaves it), stemmed when it
    // is new, which loads the dictionary if it has not been.
    WordId Word(std::string_view folded);
    // What a cache of stemmed words keeps and gives back: the base forms by id, and a word
    // with the ids of its base forms, taken as they are when the word is new.
    StemId BaseForm(std::string_view folded) { return Intern(folded); }
    std::string_view BaseFormSpelling(StemId stem) const { return stemTable_.Word(stem); }
    WordId Remember(std::string_view folded, const std::vector<StemId>& stems);
    // Makes room for `words` words and `stems` base forms in all, as a cache knows how many it
    // holds.
    void Reserve(std::size_t words, std::size_t stems);
    // The id of a word asked for before; kUnknownWord for any other.
    WordId Find(std::string_view folded) const { return words_.Find(folded); }
    // The base forms of a word, sorted: its stems, its base forms in the table of irregular
    // forms and the word itself, so that a word the dictionary lacks has only itself. With
    // `plainLetters` the Polish letters count as their Latin letters.
    std::span<const StemId> Stems(WordId word, bool plainLetters) const;
    // The base forms of a search word. With `plainLetters`, those of every word the dictionary
    // knows that the search word may stand for with its Latin letters read as Polish ones.
    // `searchWords`, all the folded words of the search: when they hold «się», a verb's base
    // form stands for its reflexive verb too («stać» for «stać się»).
    std::vector<StemId> SearchStems(std::string_view folded, bool plainLetters,
                                    const std::vector<std::string>& searchWords = {});
    // Whether the dictionary knows the folded word; loads it if it has not been.
    bool Knows(std::string_view folded);
    // Stems the words of a text, runs of letters and digits, that are new.
    void Learn(std::string_view text);

    std::size_t DistinctWords() const { return words_.Size(); }
    // The folded word of an id.
    std::string_view Spelling(WordId word) const { return words_.Word(word); }
    std::size_t DistinctStems() const { return stemTable_.Size(); }

private:
    struct Loaded;
    struct Range
    {
        std::uint32_t begin;
        std::uint32_t count;
    };

    // The words the dictionary may know the folded word as: in lower case, then capitalised.
    std::vector<std::string> Spellings(std::string_view folded) const;
    std::vector<std::string> BaseForms(std::string_view folded);
    // The base forms of a search word and, with `plainLetters`, of its readings; sorted.
    std::vector<StemId> ReadingStems(std::string_view folded, bool plainLetters);
    StemId Intern(std::string_view folded);
    // The plain base forms of a word, of every word once a search has asked for them.
    void AddPlainStems(WordId word);
    void WantPlainStems();
    // Appends the ids, sorted and each once.
    Range Store(std::span<const StemId> ids);

    std::string aff_;
    std::string dic_;
    std::future<std::unique_ptr<Loaded>> loading_;
    std::unique_ptr<Loaded> loaded_;
    bool loadEnded_ = false;
    double loadSeconds_ = 0;

    IrregularForms irregular_;
    IrregularForms exclusions_{kFormExclusionsText};
    // The reflexive verbs of the exclusions: the ids of the base form without and with its
    // second word, and that word, each as folded and as plain-folded.
    struct Reflexive
    {
        StemId verb;
        StemId reflexive;
        std::string word;
    };
    std::vector<Reflexive> reflexives_;
    std::vector<Reflexive> plainReflexives_;
    WordTable words_;
    std::vector<Range> stems_;      // by word id
    std::vector<Range> plainStems_; // by word id, once a search has wanted them
    std::vector<StemId> stemLists_;
    WordTable stemTable_; // the base forms, by id
    // By stem id, the id of the base form with the Polish letters as plain ones, once asked for.
    static constexpr StemId kNoStem = 0xFFFFFFFF;
    std::vector<StemId> plainOf_;
    bool plainWanted_ = false;
    std::vector<StemId> plainScratch_;
    std::string run_; // scratch for Learn
};
