#include "IdiomDictionary.h"

#include "text/Cp1250.h"

IdiomDictionary::IdiomDictionary(TSession& session) : Wertal(session), session_(session)
{
    Wertal.TableName = schema::kTableName;
    Wertal.OnFilterRecord = [this](TTable& dataSet, bool& Accept) { WertalFilterRecord(dataSet, Accept); };
    Wertal.OnCalcFields = [this](TTable& dataSet) { WertalCalcFields(dataSet); };
    Prepare();
}

void IdiomDictionary::StoreCriteria(std::string_view text, bool wordsMode, SearchOptions options)
{
    criteria_.WordsMode = wordsMode;
    criteria_.Options = options;
    if (criteria_.WordsMode)
        criteria_.SearchWords.Split(text::Trim(text));
    else
        criteria_.SearchPhrase = text::Fold(text::Trim(text));
    Prepare();
}

// A dictionary that is missing or will not load leaves the option "all forms" off. The
// forms of the open table's words may come from the cache, and then the dictionary loads only
// for a search word that the cache lacks; such words go into the cache too.
void IdiomDictionary::Prepare()
{
    WordForms* forms = nullptr;
    if (criteria_.Options.AllForms && forms_->Installed()) {
        if (!everyWordLearned_ && Wertal.Active())
            LearnEveryWord();
        if (everyWordLearned_ || forms_->Load())
            forms = forms_.get();
    }
    search_ = std::make_unique<const PreparedSearch>(criteria_, forms, everyWordLearned_);
    if (cache_ && everyWordLearned_ && forms_->DistinctWords() > cachedWords_ && cache_->Write(*forms_))
        cachedWords_ = forms_->DistinctWords();
}

std::string IdiomDictionary::TablePath() const
{
    return Wertal.DatabaseName.empty() ? Wertal.TableName : Wertal.DatabaseName + '/' + Wertal.TableName;
}

// Through a table of its own, so that the one the views show keeps its place. Should that
// fail, the search stems every word as it meets it instead, and the next one tries again.
// With the words, their base forms are stemmed too: those are what people type.
void IdiomDictionary::LearnEveryWord()
{
    cache_ = std::make_unique<const FormsCache>(TablePath(), *forms_);
    if (cache_->ReadInto(*forms_)) {
        everyWordLearned_ = true;
        cachedWords_ = forms_->DistinctWords();
        return;
    }
    cachedWords_ = 0;
    if (!forms_->Load())
        return;
    try {
        TTable all(session_);
        all.TableName = Wertal.TableName;
        all.DatabaseName = Wertal.DatabaseName;
        TStringField idiom{all, schema::kIdiom.name, schema::kIdiom.size};
        TStringField meaning{all, schema::kZnaczenie.name, schema::kZnaczenie.size};
        all.Open();
        for (all.First(); !all.Eof(); all.Next()) {
            forms_->Learn(idiom.AsString());
            forms_->Learn(meaning.AsString());
        }
    } catch (...) {
        return;
    }
    const auto words = static_cast<WordForms::WordId>(forms_->DistinctWords());
    for (WordForms::WordId id = 0; id < words; ++id) {
        const auto stems = forms_->Stems(id, false);
        for (const WordForms::StemId stem : std::vector<WordForms::StemId>(stems.begin(), stems.end()))
            forms_->Learn(std::string(forms_->BaseFormSpelling(stem)));
    }
    everyWordLearned_ = true;
}

void IdiomDictionary::Close()
{
    Wertal.Close();
    everyWordLearned_ = false;
    cache_.reset();
    Prepare();
}

void IdiomDictionary::ShowMatches()
{
    Wertal.DisableControls();
    try {
        Wertal.SetFiltered(true);
        Wertal.First();
    } catch (...) {
        // Let the controls show the table again before the error is reported.
        Wertal.EnableControls();
        throw;
    }
    Wertal.EnableControls();
}

bool IdiomDictionary::Matches(std::string_view idiom, std::string_view meaning)
{
    return matcher_.Matches(*search_, idiom, meaning);
}

std::optional<TranslatableText> IdiomDictionary::Unavailable(bool SearchOptions::*option) const
{
    if (option == &SearchOptions::AllForms && !forms_->Installed())
        return forms_->MissingMessage();
    return std::nullopt;
}

void IdiomDictionary::Expect(const SearchOptions& options)
{
    if (options.AllForms)
        forms_->LoadInBackground();
}

void IdiomDictionary::UseFormsDictionary(std::string dictionary)
{
    forms_ = std::make_unique<WordForms>(std::move(dictionary));
    everyWordLearned_ = false;
    cache_.reset();
    Prepare();
}

void IdiomDictionary::WertalFilterRecord(TTable&, bool& Accept)
{
    Accept =
        matcher_.Matches(*search_, WertalIdiom.AsString(),
                         search_->Options().InMeanings ? WertalZnaczenie.AsString() : std::string_view());
}

void IdiomDictionary::WertalCalcFields(TTable&)
{
    WertalOpis.SetAsString(WertalZnaczenie.AsString());
}
