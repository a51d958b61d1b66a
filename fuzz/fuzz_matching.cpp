// Checks the text layer and the matching rule against naive references, written here from
// their definitions: trim, fold, the word split and both search modes; and that two of the
// search options only ever add to what the rule finds.

#include "search/IdiomDictionary.h"
#include "text/Cp1250.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool Blank(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

bool Separator(char c)
{
    return c == '\t' || c == ' ';
}

void CheckTrim(std::string_view s)
{
    const std::string_view t = text::Trim(s);
    Check(t.empty() || (!Blank(t.front()) && !Blank(t.back())));
    // A window into `s` with only blanks cut off either side.
    Check(t.empty() || (t.data() >= s.data() && t.data() + t.size() <= s.data() + s.size()));
    const std::size_t before = t.empty() ? s.size() : static_cast<std::size_t>(t.data() - s.data());
    for (std::size_t i = 0; i < s.size(); ++i)
        if (i < before || i >= before + t.size())
            Check(Blank(s[i]));
}

void CheckFold(std::string_view s)
{
    const std::string once = text::Fold(s);
    Check(once.size() == s.size());
    Check(text::Fold(once) == once);
    std::string reused = "a longer text that leaves capacity behind";
    text::FoldInto(s, reused);
    Check(reused == once);
    for (std::size_t i = 0; i < s.size(); ++i)
        Check(Blank(s[i]) == Blank(once[i]) && Separator(s[i]) == Separator(once[i]));
}

// The words of `s`: its stretches between TAB and SPACE, each trimmed, empty ones dropped.
std::vector<std::string> NaiveWords(std::string_view s)
{
    std::vector<std::string> words;
    std::string piece;
    auto flush = [&] {
        const std::string_view w = text::Trim(piece);
        if (!w.empty())
            words.emplace_back(w);
        piece.clear();
    };
    for (char c : s) {
        if (Separator(c))
            flush();
        else
            piece += c;
    }
    flush();
    return words;
}

void CheckSplit(std::string_view s, TSlowa& slowa)
{
    slowa.Split(s);
    const std::vector<std::string> expected = NaiveWords(s);
    Check(slowa.Lista.Count() == static_cast<int>(expected.size()));
    std::size_t from = 0;
    for (int i = 0; i < slowa.Lista.Count(); ++i) {
        const std::string& w = slowa.Lista[i];
        Check(!w.empty() && text::Trim(w) == w);
        Check(w.find('\t') == std::string::npos && w.find(' ') == std::string::npos);
        Check(w == expected[static_cast<std::size_t>(i)]);
        // In text order, each after the previous one.
        const std::size_t at = s.find(w, from);
        Check(at != std::string_view::npos);
        from = at + w.size();
    }
}

bool NaiveWordsMatch(std::string_view idiom, const std::vector<std::string>& searchWords)
{
    const std::vector<std::string> idiomWords = NaiveWords(text::Fold(text::Trim(idiom)));
    for (const std::string& s : searchWords) {
        const std::string w = text::Fold(s);
        bool found = false;
        for (const std::string& iw : idiomWords)
            found = found || iw == w;
        if (!found)
            return false;
    }
    return true;
}

bool NaivePhraseMatch(std::string_view idiom, std::string_view search)
{
    const std::string phrase = text::Fold(text::Trim(search));
    const std::string u = text::Fold(text::Trim(idiom));
    return !phrase.empty() && u.find(phrase) != std::string::npos;
}

} // namespace

// Input: one byte, the length of the search text; the search text; the idiom.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t searchLength = data[0] < rest.size() ? data[0] : rest.size();
    const std::string_view search = rest.substr(0, searchLength);
    const std::string_view idiom = rest.substr(searchLength);

    for (std::string_view s : {search, idiom}) {
        CheckTrim(s);
        CheckFold(s);
    }

    TSlowa slowa;
    CheckSplit(search, slowa);
    CheckSplit(idiom, slowa);

    // One dictionary for every input, as in the program: state left by one search must not
    // change the next.
    static IdiomDictionary dictionary;
    dictionary.StoreCriteria(search, true);
    std::vector<std::string> words;
    for (int i = 0; i < dictionary.Criteria.SearchWords.Lista.Count(); ++i)
        words.push_back(dictionary.Criteria.SearchWords.Lista[i]);
    Check(dictionary.Matches(idiom) == NaiveWordsMatch(idiom, words));

    dictionary.StoreCriteria(search, false);
    Check(dictionary.Matches(idiom) == NaivePhraseMatch(idiom, search));

    // Polish letters as plain ones, and the meanings, only ever add entries; a meaning matches
    // as the same text would as an idiom.
    for (const bool wordsMode : {true, false}) {
        dictionary.StoreCriteria(search, wordsMode);
        const bool plain = dictionary.Matches(idiom);
        dictionary.StoreCriteria(search, wordsMode, {false, true, false});
        Check(!plain || dictionary.Matches(idiom));
        dictionary.StoreCriteria(search, wordsMode, {false, false, true});
        Check(dictionary.Matches(idiom, "") == (plain || dictionary.Matches("")));
        Check(dictionary.Matches("", idiom) == (plain || dictionary.Matches("")));
    }
    return 0;
}
