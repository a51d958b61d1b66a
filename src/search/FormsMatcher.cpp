#include "FormsMatcher.h"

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

bool FormsMatcher::Changed(const SearchCriteria& criteria, const WordForms& forms) const
{
    if (&forms != forms_ || criteria.WordsMode != wordsMode_ || !(criteria.Options == options_) ||
        (allKnown_ == &forms) != knowsAll_)
        return true;
    if (!wordsMode_)
        return criteria.SearchPhrase != phrase_;
    const TStringList& words = criteria.SearchWords.Lista;
    if (static_cast<std::size_t>(words.Count()) != words_.size())
        return true;
    for (int i = 0; i < words.Count(); ++i)
        if (words[i] != words_[static_cast<std::size_t>(i)])
            return true;
    return false;
}

bool FormsMatcher::Prepare(const SearchCriteria& criteria, WordForms& forms)
{
    if (!Changed(criteria, forms))
        return usable_;
    forms_ = &forms;
    knowsAll_ = allKnown_ == &forms;
    wordsMode_ = criteria.WordsMode;
    options_ = criteria.Options;
    phrase_ = criteria.SearchPhrase;
    words_.clear();
    for (int i = 0; i < criteria.SearchWords.Lista.Count(); ++i)
        words_.push_back(criteria.SearchWords.Lista[i]);
    ++generation_;
    targets_.clear();
    usable_ = forms.Load();
    if (!usable_)
        return false;
    if (wordsMode_) {
        for (const std::string& word : words_)
            AddTargets(text::Fold(text::Trim(word)), true);
    } else {
        AddTargets(phrase_, false);
    }
    chunks_ = std::max<std::size_t>((targets_.size() + 63) / 64, 1);
    all_.assign(chunks_, 0);
    for (std::size_t t = 0; t < targets_.size(); ++t)
        all_[t / 64] |= Bits{1} << (t % 64);
    found_.assign(chunks_, 0);
    none_.assign(chunks_, 0);
    bits_.resize(generations_.size() * chunks_);
    if (knowsAll_)
        CollectWanted();
    usable_ = !targets_.empty();
    return usable_;
}

void FormsMatcher::AddTargets(std::string_view text, bool deduplicate)
{
    ForEachFoldedRun(text, run_, [&](std::string_view run, const WordTable::Key&) {
        std::vector<WordForms::StemId> stems = forms_->SearchStems(run, options_.PlainLetters);
        if (!deduplicate || std::find(targets_.begin(), targets_.end(), stems) == targets_.end())
            targets_.push_back(std::move(stems));
        return false;
    });
}

void FormsMatcher::Learn(std::string_view text, WordForms& forms)
{
    ForEachFoldedRun(text, run_, [&](std::string_view word, const WordTable::Key&) {
        forms.Word(word);
        return false;
    });
}

void FormsMatcher::KnowAllWords(const WordForms* forms)
{
    allKnown_ = forms;
}

void FormsMatcher::WorkOutBits(WordForms::WordId id, Bits* bits) const
{
    std::fill(bits, bits + chunks_, 0);
    const auto stems = forms_->Stems(id, options_.PlainLetters);
    for (std::size_t t = 0; t < targets_.size(); ++t)
        if (ShareStem(stems, targets_[t]))
            bits[t / 64] |= Bits{1} << (t % 64);
}

void FormsMatcher::CollectWanted()
{
    wanted_ = WordTable(64);
    wantedBits_.clear();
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
    screen_.clear();
    if (screened_)
        screen_.assign(fewest->begin(), fewest->end());
}

WordForms::WordId FormsMatcher::IdOf(std::string_view folded)
{
    WordForms::WordId id = forms_->Find(folded);
    if (id == WordForms::kUnknownWord)
        id = forms_->Word(folded);
    if (id >= generations_.size()) {
        generations_.resize(std::max<std::size_t>(id + 1, generations_.size() * 2), 0);
        bits_.resize(generations_.size() * chunks_);
    }
    if (generations_[id] != generation_) {
        WorkOutBits(id, &bits_[id * chunks_]);
        generations_[id] = generation_;
    }
    return id;
}

bool FormsMatcher::Matches(std::string_view text)
{
    if (knowsAll_ && screened_ &&
        std::none_of(screen_.begin(), screen_.end(),
                     [text](const std::string& word) { return text::OccursFolded(word, text); }))
        return false;
    auto bitsOf = [this](std::string_view word, const WordTable::Key& key) -> const Bits* {
        return knowsAll_ ? WantedBits(word, key) : BitsAt(IdOf(word));
    };
    if (wordsMode_) {
        std::fill(found_.begin(), found_.end(), 0);
        return ForEachFoldedRun(text, run_, [&](std::string_view word, const WordTable::Key& key) {
            const Bits* bits = bitsOf(word, key);
            bool all = true;
            for (std::size_t c = 0; c < chunks_; ++c) {
                found_[c] |= bits[c];
                all = all && found_[c] == all_[c];
            }
            return all;
        });
    }
    // Every word first, then the bits: working out a new word's bits may move the others'.
    textWords_.clear();
    ForEachFoldedRun(text, run_, [&](std::string_view word, const WordTable::Key& key) {
        textWords_.push_back(knowsAll_ ? wanted_.Find(word, key) : IdOf(word));
        return false;
    });
    auto bitsAt = [this](std::uint32_t word) -> const Bits* {
        if (!knowsAll_)
            return BitsAt(word);
        return word == WordTable::kAbsent ? none_.data() : &wantedBits_[word * chunks_];
    };
    const std::size_t length = targets_.size();
    for (std::size_t start = 0; start + length <= textWords_.size(); ++start) {
        std::size_t t = 0;
        while (t < length && (bitsAt(textWords_[start + t])[t / 64] >> (t % 64) & 1))
            ++t;
        if (t == length)
            return true;
    }
    return false;
}
