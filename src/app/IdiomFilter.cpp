#include "IdiomFilter.h"

#include "text/Cp1250.h"

namespace {
bool OccursIn(std::string_view needle, std::string_view haystack)
{
    return !needle.empty() && haystack.find(needle) != std::string_view::npos;
}
} // namespace

void IdiomFilter::FilterRecord(std::string_view idiom, const SearchCriteria& criteria, bool& Accept)
{
    text::FoldInto(text::Trim(idiom), u_);
    if (!criteria.WordsMode) {
        Accept = OccursIn(criteria.SearchPhrase, u_);
        return;
    }
    const TStringList& words = criteria.SearchWords.Lista;
    for (int i = words.Count() - 1; i >= 0; --i) {
        text::FoldInto(text::Trim(words[i]), w_);
        if (!OccursIn(w_, u_)) {
            Accept = false;
            return;
        }
    }
    criteria.IdiomWords.Split(u_);
    for (int i = words.Count() - 1; i >= 0; --i) {
        text::FoldInto(text::Trim(words[i]), w_);
        if (!IdiomHasWord(criteria.IdiomWords, w_)) {
            Accept = false;
            return;
        }
    }
}

bool IdiomFilter::IdiomHasWord(const TSlowa& idiomWords, std::string_view word)
{
    for (int j = idiomWords.Lista.Count() - 1; j >= 0; --j) {
        text::FoldInto(text::Trim(idiomWords.Lista[j]), item_);
        if (item_ == word)
            return true;
    }
    return false;
}
