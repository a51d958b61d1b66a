#include "IdiomDictionary.h"

#include "text/Cp1250.h"

IdiomDictionary::IdiomDictionary(TSession& session) : Wertal(session)
{
    Wertal.TableName = schema::kTableName;
    Wertal.OnFilterRecord = [this](TTable& dataSet, bool& Accept) { WertalFilterRecord(dataSet, Accept); };
    Wertal.OnCalcFields = [this](TTable& dataSet) { WertalCalcFields(dataSet); };
}

void IdiomDictionary::StoreCriteria(std::string_view text, bool wordsMode)
{
    Criteria.WordsMode = wordsMode;
    if (Criteria.WordsMode)
        Criteria.SearchWords.Split(text::Trim(text));
    else
        Criteria.SearchPhrase = text::Fold(text::Trim(text));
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

bool IdiomDictionary::Matches(std::string_view idiom)
{
    return matcher_.Matches(idiom, Criteria);
}

void IdiomDictionary::WertalFilterRecord(TTable&, bool& Accept)
{
    Accept = Matches(WertalIdiom.AsString());
}

void IdiomDictionary::WertalCalcFields(TTable&)
{
    WertalOpis.SetAsString(WertalZnaczenie.AsString());
}
