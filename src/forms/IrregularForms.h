#pragma once

// Irregular and suppletive forms that the word-form dictionary keeps as words of their own
// ("oczy", "ma", "jest", "ludzie"), each joined to its base form. The table is the text of
// data/irregular-forms.txt, built into the program. The table of the dictionary's wrong
// readings, data/form-exclusions.txt, has the same form and is read by the same class.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class IrregularForms
{
public:
    struct Pair
    {
        std::string form; // folded Windows-1250
        std::string base; // as the table writes it, Windows-1250
    };

    // Reads the built-in table.
    IrregularForms();
    // Reads a table in the same format (UTF-8 lines "form base", '#' starts a comment line).
    explicit IrregularForms(std::string_view table);

    // The base forms of a folded word, as the table writes them; none for a word it lacks.
    std::vector<std::string_view> BasesOf(std::string_view folded) const;
    const std::vector<Pair>& Pairs() const { return pairs_; }

private:
    std::vector<Pair> pairs_; // by form
};

// The tables' texts (UTF-8), built in from data/irregular-forms.txt and data/form-exclusions.txt.
extern const char kIrregularFormsText[];
extern const char kFormExclusionsText[];
