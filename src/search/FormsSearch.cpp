#include "FormsSearch.h"

#include "forms/WordRuns.h"
#include "text/Cp1250.h"

#include <algorithm>

namespace {
bool ShareStem(std::span<const WordForms::StemId> a, const std::vector<WordForms::StemId>& b)
{
    auto i = a.begin();
    auto j = b.begin();
    while (i != a.end() && j != b.end()) {
        if (*i == *j)
            return true;
        if (*i < *j)
            ++i;
        else
            ++j;
    }
    return false;
}
} // namespace

FormsSearch::FormsSearch(bool wordsMode, bool plainLetters, WordForms& forms, bool everyWordKnown)
    : wordsMode_(wordsMode), plainLetters_(plainLetters), forms_(&forms), everyWordKnown_(everyWordKnown)
{
}

std::unique_ptr<const FormsSearch> FormsSearch::Make(bool wordsMode, const std::vector<std::string>& words,
                                                     const std::string& phrase, bool plainLetters,
                                                     WordForms& forms, bool everyWordKnown)
{
    std::unique_ptr<FormsSearch> search(new FormsSearch(wordsMode, plainLetters, forms, everyWordKnown));
    std::vector<std::string> runs;
    std::string run;
    for (std::string_view text : wordsMode ? words : std::vector<std::string>{phrase})
        ForEachFoldedRun(text, run, [&runs](std::string_view word, const WordTable::Key&) {
            runs.emplace_back(word);
            return false;
        });
    for (const std::string& word : runs) {
        std::vector<WordForms::StemId> stems = forms.SearchStems(word, plainLetters, runs);
        auto& targets = search->targets_;
        if (!wordsMode || std::find(targets.begin(), targets.end(), stems) == targets.end())
            targets.push_back(std::move(stems));
    }
    const std::size_t targets = search->targets_.size();
    if (targets == 0)
        return nullptr;
    search->chunks_ = (targets + 63) / 64;
    search->all_.assign(search->chunks_, 0);
    for (std::size_t t = 0; t < targets; ++t)
        search->all_[t / 64] |= Bits{1} << (t % 64);
    search->none_.assign(search->chunks_, 0);
    if (everyWordKnown)
        search->CollectWanted();
    return search;
}

void FormsSearch::WorkOutBits(WordForms::WordId id, Bits* bits) const
{
    std::fill(bits, bits + chunks_, 0);
    const auto stems = forms_->Stems(id, plainLetters_);
    for (std::size_t t = 0; t < targets_.size(); ++t)
        if (ShareStem(stems, targets_[t]))
            bits[t / 64] |= Bits{1} << (t % 64);
}

const FormsSearch::Bits* FormsSearch::StemmedBits(std::string_view folded, Bits* bits) const
{
    WorkOutBits(forms_->Word(folded), bits);
    return bits;
}

void FormsSearch::CollectWanted()
{
    std::vector<Bits> bits(chunks_);
    std::vector<std::vector<std::string_view>> matching(targets_.size());
    const auto words = static_cast<WordForms::WordId>(forms_->DistinctWords());
    for (WordForms::WordId id = 0; id < words; ++id) {
        WorkOutBits(id, bits.data());
        if (std::any_of(bits.begin(), bits.end(), [](Bits b) { return b != 0; })) {
            wanted_.Add(forms_->Spelling(id));
            wantedBits_.insert(wantedBits_.end(), bits.begin(), bits.end());
            for (std::size_t t = 0; t < targets_.size(); ++t)
                if (bits[t / 64] >> (t % 64) & 1)
                    matching[t].push_back(forms_->Spelling(id));
        }
    }
    constexpr std::size_t kScreenWords = 8;
    const auto fewest = std::min_element(matching.begin(), matching.end(),
                                         [](const auto& a, const auto& b) { return a.size() < b.size(); });
    screened_ = fewest != matching.end() && fewest->size() <= kScreenWords;
    if (screened_)
        screen_.assign(fewest->begin(), fewest->end());
}

bool FormsSearch::Matches(std::string_view text, Scratch& scratch) const
{
    if (everyWordKnown_ && screened_ &&
        std::none_of(screen_.begin(), screen_.end(),
                     [text](const std::string& word) { return text::OccursFolded(word, text); }))
        return false;
    if (wordsMode_) {
        scratch.found.assign(chunks_, 0);
        scratch.bits.resize(chunks_);
        return ForEachFoldedRun(text, scratch.run, [&](std::string_view word, const WordTable::Key& key) {
            const Bits* bits = everyWordKnown_ ? WantedBits(wanted_.Find(word, key))
                                               : StemmedBits(word, scratch.bits.data());
            bool all = true;
            for (std::size_t c = 0; c < chunks_; ++c) {
                scratch.found[c] |= bits[c];
                all = all && scratch.found[c] == all_[c];
            }
            return all;
        });
    }
    scratch.textWords.clear();
    ForEachFoldedRun(text, scratch.run, [&](std::string_view word, const WordTable::Key& key) {
        scratch.textWords.push_back(everyWordKnown_ ? wanted_.Find(word, key) : forms_->Word(word));
        return false;
    });
    const std::size_t words = scratch.textWords.size();
    if (!everyWordKnown_) {
        scratch.bits.resize(words * chunks_);
        for (std::size_t i = 0; i < words; ++i)
            WorkOutBits(scratch.textWords[i], &scratch.bits[i * chunks_]);
    }
    auto bitsAt = [&](std::size_t i) {
        return everyWordKnown_ ? WantedBits(scratch.textWords[i]) : &scratch.bits[i * chunks_];
    };
    const std::size_t length = targets_.size();
    for (std::size_t start = 0; start + length <= words; ++start) {
        std::size_t t = 0;
        while (t < length && (bitsAt(start + t)[t / 64] >> (t % 64) & 1))
            ++t;
        if (t == length)
            return true;
    }
    return false;
}
