#include "WordForms.h"

#include "WordRuns.h"
#include "text/Cp1250.h"
#include "text/DictionaryText.h"
#include "text/PlainLetters.h"

#include <hunspell/hunspell.hxx>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

namespace {
std::string WithoutExtension(std::string path)
{
    for (const char* extension : {".aff", ".dic"})
        if (path.ends_with(extension))
            path.resize(path.size() - 4);
    return path;
}

bool Readable(const std::string& path)
{
    return std::filesystem::is_regular_file(path) && std::ifstream(path).good();
}

// Latin letters a word typed without Polish letters may stand for, and the Polish ones.
struct Alternatives
{
    unsigned char latin;
    unsigned char polish[2];
    int count;
};
constexpr Alternatives kAlternatives[] = {{'A', {0xA5}, 1}, {'C', {0xC6}, 1},      {'E', {0xCA}, 1},
                                          {'L', {0xA3}, 1}, {'N', {0xD1}, 1},      {'O', {0xD3}, 1},
                                          {'S', {0x8C}, 1}, {'Z', {0x8F, 0xAF}, 2}};
// Words with more readings than this are taken as typed.
constexpr std::size_t kMaxReadings = 4096;
} // namespace

struct WordForms::Loaded
{
    std::unique_ptr<Hunspell> hunspell;
    text::DictionaryCharset charset;
};

WordForms::WordForms(std::string dictionary)
{
    const std::string base = WithoutExtension(dictionary.empty() ? kDebianDictionary : std::move(dictionary));
    aff_ = base + ".aff";
    dic_ = base + ".dic";
    for (const IrregularForms::Pair& pair : exclusions_.Pairs()) {
        const std::string reflexive = text::Fold(pair.base);
        const std::size_t space = reflexive.find(' ');
        if (space == std::string::npos)
            continue;
        const std::string verb = reflexive.substr(0, space);
        const std::string word = reflexive.substr(space + 1);
        const StemId id = Intern(reflexive);
        if (std::any_of(reflexives_.begin(), reflexives_.end(),
                        [id](const Reflexive& r) { return r.reflexive == id; }))
            continue;
        reflexives_.push_back({Intern(verb), id, word});
        plainReflexives_.push_back({Intern(PlainFold(verb)), Intern(PlainFold(reflexive)), PlainFold(word)});
    }
}

WordForms::~WordForms()
{
    if (loading_.valid())
        loading_.wait();
}

bool WordForms::Installed() const
{
    return Readable(aff_) && Readable(dic_);
}

TranslatableText WordForms::MissingMessage() const
{
    return {
        "WordForms",
        TRANSLATABLE("WordForms", "The word-form dictionary %1 is missing: install the package hunspell-pl."),
        aff_};
}

void WordForms::LoadInBackground()
{
    if (loading_.valid() || loadEnded_)
        return;
    loading_ = std::async(std::launch::async, [aff = aff_, dic = dic_, seconds = &loadSeconds_] {
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<Loaded> loaded;
        if (Readable(aff) && Readable(dic)) {
            auto hunspell = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
            if (const auto charset = text::CharsetNamed(hunspell->get_dict_encoding()))
                loaded.reset(new Loaded{std::move(hunspell), *charset});
        }
        *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return loaded;
    });
}

bool WordForms::Load()
{
    if (!loadEnded_) {
        LoadInBackground();
        loaded_ = loading_.get();
        loadEnded_ = true;
    }
    return loaded_ != nullptr;
}

std::vector<std::string> WordForms::Spellings(std::string_view folded) const
{
    std::string lower(folded);
    for (char& c : lower)
        c = static_cast<char>(text::kUnfoldTable[static_cast<unsigned char>(c)]);
    std::vector<std::string> spellings;
    if (auto encoded = text::FromCp1250(lower, loaded_->charset))
        spellings.push_back(std::move(*encoded));
    if (!lower.empty()) {
        lower[0] = folded[0];
        if (auto encoded = text::FromCp1250(lower, loaded_->charset))
            spellings.push_back(std::move(*encoded));
    }
    return spellings;
}

bool WordForms::Knows(std::string_view folded)
{
    if (!Load())
        return false;
    for (const std::string& spelling : Spellings(folded))
        if (loaded_->hunspell->spell(spelling))
            return true;
    return false;
}

// Proper names are in the dictionary capitalised, so the capitalised word is asked for only
// when the lower-case one has no stems: "Rzymu" is a form of "Rzym", but "mieć" no form of a name.
std::vector<std::string> WordForms::BaseForms(std::string_view folded)
{
    std::vector<std::string> bases;
    for (const std::string& spelling : Load() ? Spellings(folded) : std::vector<std::string>()) {
        for (const std::string& stem : loaded_->hunspell->stem(spelling))
            if (auto cp1250 = text::ToCp1250(stem, loaded_->charset))
                bases.push_back(std::move(*cp1250));
        if (!bases.empty())
            break;
    }
    // A wrong reading is dropped, or taken as a form of the reflexive verb only.
    for (std::string_view exclusion : exclusions_.BasesOf(folded)) {
        const std::string excluded = text::Fold(exclusion);
        const std::string_view reading = std::string_view(excluded).substr(0, excluded.find(' '));
        for (std::string& base : bases)
            if (text::Fold(base) == reading)
                base = reading.size() == excluded.size() ? std::string() : excluded;
    }
    std::erase_if(bases, [](const std::string& base) { return base.empty(); });
    const std::size_t stemmed = bases.size();
    for (std::string_view base : irregular_.BasesOf(folded))
        bases.emplace_back(base);
    for (std::size_t i = 0; i < stemmed; ++i)
        for (std::string_view base : irregular_.BasesOf(text::Fold(bases[i])))
            bases.emplace_back(base);
    bases.emplace_back(folded);
    return bases;
}

WordForms::StemId WordForms::Intern(std::string_view folded)
{
    return stemTable_.Add(folded);
}

WordForms::Range WordForms::Store(std::span<const StemId> ids)
{
    const auto begin = static_cast<std::ptrdiff_t>(stemLists_.size());
    stemLists_.insert(stemLists_.end(), ids.begin(), ids.end());
    std::sort(stemLists_.begin() + begin, stemLists_.end());
    stemLists_.erase(std::unique(stemLists_.begin() + begin, stemLists_.end()), stemLists_.end());
    return {static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(stemLists_.size() - begin)};
}

WordForms::WordId WordForms::Word(std::string_view folded)
{
    const WordId known = words_.Find(folded);
    if (known != kUnknownWord)
        return known;
    std::vector<StemId> stems;
    for (const std::string& base : BaseForms(folded))
        stems.push_back(Intern(text::Fold(base)));
    return Remember(folded, stems);
}

WordForms::WordId WordForms::Remember(std::string_view folded, const std::vector<StemId>& stems)
{
    const WordId known = words_.Find(folded);
    if (known != kUnknownWord)
        return known;
    stems_.push_back(Store(stems));
    const WordId word = words_.Add(folded);
    if (plainWanted_)
        AddPlainStems(word);
    return word;
}

void WordForms::AddPlainStems(WordId word)
{
    const Range range = stems_[word];
    plainScratch_.clear();
    for (std::uint32_t i = 0; i < range.count; ++i) {
        const StemId stem = stemLists_[range.begin + i];
        if (plainOf_.size() <= stem)
            plainOf_.resize(stemTable_.Size(), kNoStem);
        if (plainOf_[stem] == kNoStem) {
            const StemId plain = Intern(PlainFold(stemTable_.Word(stem)));
            plainOf_.resize(stemTable_.Size(), kNoStem);
            plainOf_[stem] = plain;
        }
        plainScratch_.push_back(plainOf_[stem]);
    }
    plainStems_.push_back(Store(plainScratch_));
}

void WordForms::WantPlainStems()
{
    plainWanted_ = true;
    while (plainStems_.size() < words_.Size())
        AddPlainStems(static_cast<WordId>(plainStems_.size()));
}

void WordForms::Reserve(std::size_t words, std::size_t stems)
{
    // A word has two or three base forms, its own among them.
    words_.Reserve(words);
    stems_.reserve(words);
    stemLists_.reserve(words * 3);
    stemTable_.Reserve(stems);
}

std::span<const WordForms::StemId> WordForms::Stems(WordId word, bool plainLetters) const
{
    const Range range = (plainLetters ? plainStems_ : stems_)[word];
    return {stemLists_.data() + range.begin, range.count};
}

std::vector<WordForms::StemId> WordForms::SearchStems(std::string_view folded, bool plainLetters,
                                                      const std::vector<std::string>& searchWords)
{
    std::vector<StemId> stems = ReadingStems(folded, plainLetters);
    const std::size_t own = stems.size();
    for (const Reflexive& verb : plainLetters ? plainReflexives_ : reflexives_) {
        const bool withWord =
            std::any_of(searchWords.begin(), searchWords.end(), [&](const std::string& word) {
                return (plainLetters ? PlainFold(word) : word) == verb.word;
            });
        if (withWord && std::binary_search(stems.begin(), stems.begin() + own, verb.verb))
            stems.push_back(verb.reflexive);
    }
    std::sort(stems.begin(), stems.end());
    stems.erase(std::unique(stems.begin(), stems.end()), stems.end());
    return stems;
}

std::vector<WordForms::StemId> WordForms::ReadingStems(std::string_view folded, bool plainLetters)
{
    if (plainLetters)
        WantPlainStems();
    const auto own = Stems(Word(folded), plainLetters);
    std::vector<StemId> stems(own.begin(), own.end());
    if (!plainLetters)
        return stems;
    // Every reading of the Latin letters as Polish ones, counted like an odometer.
    std::vector<std::size_t> places;
    std::size_t readings = 1;
    for (std::size_t i = 0; i < folded.size(); ++i) {
        for (const Alternatives& letter : kAlternatives) {
            if (static_cast<unsigned char>(folded[i]) == letter.latin) {
                places.push_back(i);
                readings *= static_cast<std::size_t>(letter.count + 1);
            }
        }
        if (readings > kMaxReadings)
            return stems;
    }
    std::string reading(folded);
    std::vector<int> choice(places.size(), 0);
    for (std::size_t n = 1; n < readings; ++n) {
        for (std::size_t p = 0; p < places.size(); ++p) {
            const Alternatives* letter = nullptr;
            for (const Alternatives& candidate : kAlternatives)
                if (candidate.latin == static_cast<unsigned char>(folded[places[p]]))
                    letter = &candidate;
            if (++choice[p] <= letter->count) {
                reading[places[p]] = static_cast<char>(letter->polish[choice[p] - 1]);
                break;
            }
            choice[p] = 0;
            reading[places[p]] = static_cast<char>(letter->latin);
        }
        if (Knows(reading)) {
            const auto more = Stems(Word(reading), true);
            stems.insert(stems.end(), more.begin(), more.end());
        }
    }
    std::sort(stems.begin(), stems.end());
    stems.erase(std::unique(stems.begin(), stems.end()), stems.end());
    return stems;
}

void WordForms::Learn(std::string_view text)
{
    ForEachFoldedRun(text, run_, [this](std::string_view word, const WordTable::Key&) {
        Word(word);
        return false;
    });
}
