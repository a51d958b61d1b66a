#include "FormsMatcher.h"

#include "WordRuns.h"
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
    if (&forms != forms_ || criteria.WordsMode != wordsMode_ || !(criteria.Options == options_))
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
    bits_.resize(generations_.size() * chunks_);
    usable_ = !targets_.empty();
    return usable_;
}

void FormsMatcher::AddTargets(std::string_view text, bool deduplicate)
{
    ForEachFoldedRun(text, run_, [&](std::string_view run) {
        std::vector<WordForms::StemId> stems = forms_->SearchStems(run, options_.PlainLetters);
        if (!deduplicate || std::find(targets_.begin(), targets_.end(), stems) == targets_.end())
            targets_.push_back(std::move(stems));
        return false;
    });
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
        Bits* bits = &bits_[id * chunks_];
        std::fill(bits, bits + chunks_, 0);
        const auto stems = forms_->Stems(id, options_.PlainLetters);
        for (std::size_t t = 0; t < targets_.size(); ++t)
            if (ShareStem(stems, targets_[t]))
                bits[t / 64] |= Bits{1} << (t % 64);
        generations_[id] = generation_;
    }
    return id;
}

bool FormsMatcher::Matches(std::string_view text)
{
    if (wordsMode_) {
        std::fill(found_.begin(), found_.end(), 0);
        return ForEachFoldedRun(text, run_, [&](std::string_view word) {
            const Bits* bits = BitsAt(IdOf(word));
            bool all = true;
            for (std::size_t c = 0; c < chunks_; ++c) {
                found_[c] |= bits[c];
                all = all && found_[c] == all_[c];
            }
            return all;
        });
    }
    textWords_.clear();
    ForEachFoldedRun(text, run_, [&](std::string_view word) {
        textWords_.push_back(IdOf(word));
        return false;
    });
    const std::size_t length = targets_.size();
    for (std::size_t start = 0; start + length <= textWords_.size(); ++start) {
        std::size_t t = 0;
        while (t < length && (BitsAt(textWords_[start + t])[t / 64] >> (t % 64) & 1))
            ++t;
        if (t == length)
            return true;
    }
    return false;
}
