#include "IrregularForms.h"

#include "text/Cp1250.h"
#include "text/DictionaryText.h"

#include <algorithm>
#include <stdexcept>

IrregularForms::IrregularForms() : IrregularForms(kIrregularFormsText) {}

IrregularForms::IrregularForms(std::string_view table)
{
    while (!table.empty()) {
        const std::size_t end = std::min(table.find('\n'), table.size());
        const std::string_view line = text::Trim(table.substr(0, end));
        table.remove_prefix(std::min(end + 1, table.size()));
        if (line.empty() || line.front() == '#')
            continue;
        const std::size_t space = line.find(' ');
        const auto form = text::ToCp1250(line.substr(0, space), text::DictionaryCharset::Utf8);
        const auto base = text::ToCp1250(text::Trim(line.substr(std::min(space, line.size()))),
                                         text::DictionaryCharset::Utf8);
        if (space == std::string_view::npos || !form || !base || base->empty())
            throw std::invalid_argument("irregular forms: not a pair of Windows-1250 words: " +
                                        std::string(line));
        pairs_.push_back({text::Fold(*form), *base});
    }
    std::stable_sort(pairs_.begin(), pairs_.end(),
                     [](const Pair& a, const Pair& b) { return a.form < b.form; });
}

std::vector<std::string_view> IrregularForms::BasesOf(std::string_view folded) const
{
    std::vector<std::string_view> bases;
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), folded,
                               [](const Pair& pair, std::string_view word) { return pair.form < word; });
    for (; it != pairs_.end() && it->form == folded; ++it)
        bases.push_back(it->base);
    return bases;
}
