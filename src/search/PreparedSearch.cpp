#include "PreparedSearch.h"

#include "forms/WordRuns.h"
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
        if (options_.InMeanings) {
            std::string run;
            for (const std::string& word : words_)
                ForEachFoldedRun(word, run, [this](std::string_view folded, const WordTable::Key&) {
                    meaningWords_.emplace_back(folded);
                    return false;
                });
        }
    } else {
        phrase_ = criteria.SearchPhrase;
    }
    if (options_.PlainLetters) {
        for (const std::string& word : words_)
            plainWords_.push_back(PlainFold(word));
        for (const std::string& word : meaningWords_)
            plainMeaningWords_.push_back(PlainFold(word));
        plainPhrase_ = PlainFold(phrase_);
    }
    if (options_.AllForms)
        forms_ =
            FormsSearch::Make(wordsMode_, words_, phrase_, options_.PlainLetters, *forms, everyWordKnown);
}
