// Checks the text layer and the matching rule against naive references written from their
// definitions: trim and fold here, the word split, both search modes and the rule of meanings
// in the reference that the tests share (tests/reference); and that Polish letters as plain
// ones only ever add to what the rule finds.

#include "PlainRule.h"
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

void CheckSplit(std::string_view s, TSlowa& slowa)
{
    slowa.Split(s);
    const std::vector<std::string> expected = reference::Words(s);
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
    for (const bool wordsMode : {true, false}) {
        dictionary.StoreCriteria(search, wordsMode);
        Check(dictionary.Matches(idiom) == reference::PlainRule(idiom, search, wordsMode));
    }

    // Polish letters as plain ones only ever add entries; with the meanings on, the idiom keeps
    // the plain rule and the meaning follows the rule of prose.
    for (const bool wordsMode : {true, false}) {
        dictionary.StoreCriteria(search, wordsMode);
        const bool plain = dictionary.Matches(idiom);
        dictionary.StoreCriteria(search, wordsMode, {false, true, false});
        Check(!plain || dictionary.Matches(idiom));
        dictionary.StoreCriteria(search, wordsMode, {false, false, true});
        Check(dictionary.Matches(idiom, "") == plain);
        // An empty idiom matches only a search with no words, which the program never makes.
        Check(dictionary.Matches("", idiom) == (reference::PlainRule("", search, wordsMode) ||
                                                reference::MeaningRule(idiom, search, wordsMode)));
    }
    return 0;
}
