#include "IdiomDictionary.h"

#include "text/Cp1250.h"

IdiomDictionary::IdiomDictionary(TSession& session) : Wertal(session), session_(session)
{
    Wertal.TableName = schema::kTableName;
    Wertal.OnFilterRecord = [this](TTable& dataSet, bool& Accept) { WertalFilterRecord(dataSet, Accept); };
    Wertal.OnCalcFields = [this](TTable& dataSet) { WertalCalcFields(dataSet); };
}

void IdiomDictionary::StoreCriteria(std::string_view text, bool wordsMode, SearchOptions options)
{
    Criteria.WordsMode = wordsMode;
    Criteria.Options = options;
    if (Criteria.WordsMode)
        Criteria.SearchWords.Split(text::Trim(text));
    else
        Criteria.SearchPhrase = text::Fold(text::Trim(text));
}

// Through a table of its own, so that the one the views show keeps its place. Should that
// fail, the search judges every word as it meets it instead.
void IdiomDictionary::LearnEveryWord()
{
    everyWordLearned_ = true;
    try {
        TTable all(session_);
        all.TableName = Wertal.TableName;
        all.DatabaseName = Wertal.DatabaseName;
        TStringField idiom{all, schema::kIdiom.name, schema::kIdiom.size};
        TStringField meaning{all, schema::kZnaczenie.name, schema::kZnaczenie.size};
        all.Open();
        for (all.First(); !all.Eof(); all.Next())
            matcher_.Learn(idiom.AsString(), meaning.AsString(), *forms_);
    } catch (...) {
        return;
    }
    matcher_.KnowAllWords(forms_.get());
}

void IdiomDictionary::Close()
{
    Wertal.Close();
    matcher_.KnowAllWords(nullptr);
    everyWordLearned_ = false;
}

void IdiomDictionary::ShowMatches()
{
    if (Criteria.Options.AllForms && !everyWordLearned_ && Wertal.Active() && forms_->Load())
        LearnEveryWord();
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
    return matcher_.Matches(idiom, meaning, Criteria, *forms_);
}

void IdiomDictionary::UseFormsDictionary(std::string dictionary)
{
    matcher_.KnowAllWords(nullptr);
    forms_ = std::make_unique<WordForms>(std::move(dictionary));
    everyWordLearned_ = false;
}

void IdiomDictionary::WertalFilterRecord(TTable&, bool& Accept)
{
    Accept = Matches(WertalIdiom.AsString(),
                     Criteria.Options.InMeanings ? WertalZnaczenie.AsString() : std::string_view());
}

void IdiomDictionary::WertalCalcFields(TTable&)
{
    WertalOpis.SetAsString(WertalZnaczenie.AsString());
}
