#include "PreparedSearch.h"

#include "text/Cp1250.h"
#include "text/PlainLetters.h"

PreparedSearch::PreparedSearch(const SearchCriteria& criteria, WordForms* forms, bool everyWordKnown)
    : wordsMode_(criteria.WordsMode), options_(criteria.Options)
{
    options_.AllForms = options_.AllForms && forms;
    ruleAlone_ = !options_.Any();
    if (wordsMode_) {
        const TStringList& typed = criteria.SearchWords.Lista;
        for (int i = 0; i < typed.Count(); ++i)
            words_.push_back(text::Fold(text::Trim(typed[i])));
    } else {
        phrase_ = criteria.SearchPhrase;
    }
    if (options_.PlainLetters) {
        for (const std::string& word : words_)
            plainWords_.push_back(PlainFold(word));
        plainPhrase_ = PlainFold(phrase_);
    }
    if (options_.AllForms)
        forms_ =
            FormsSearch::Make(wordsMode_, words_, phrase_, options_.PlainLetters, *forms, everyWordKnown);
}
