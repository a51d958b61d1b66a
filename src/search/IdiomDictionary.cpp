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

// A dictionary that is missing or will not load leaves the option "all forms" off.
void IdiomDictionary::Prepare()
{
    WordForms* forms = criteria_.Options.AllForms && forms_->Load() ? forms_.get() : nullptr;
    if (forms && !everyWordLearned_ && Wertal.Active())
        LearnEveryWord();
    search_ = std::make_unique<const PreparedSearch>(criteria_, forms, everyWordLearned_);
}

// Through a table of its own, so that the one the views show keeps its place. Should that
// fail, the search stems every word as it meets it instead, and the next one tries again.
void IdiomDictionary::LearnEveryWord()
{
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
    everyWordLearned_ = true;
}

void IdiomDictionary::Close()
{
    Wertal.Close();
    everyWordLearned_ = false;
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
