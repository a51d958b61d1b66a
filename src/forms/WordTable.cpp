#include "WordTable.h"

std::uint32_t WordTable::Add(std::string_view word)
{
    const std::uint32_t found = Find(word);
    if (found != kAbsent)
        return found;
    if ((words_.size() + 1) * 2 > slots_.size())
        Reserve(words_.size() + 1);
    const auto id = static_cast<std::uint32_t>(words_.size());
    words_.emplace_back(word);
    const Key key = KeyOf(word);
    Place(key, HashOf(key, word), id);
    return id;
}

void WordTable::Place(const Key& key, std::uint64_t hash, std::uint32_t id)
{
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    while (slots_[i].id != kAbsent)
        i = (i + 1) & mask;
    slots_[i] = {key, id};
}

void WordTable::Reserve(std::size_t words)
{
    std::size_t slots = slots_.size();
    while (words * 2 > slots)
        slots *= 2;
    if (slots == slots_.size())
        return;
    words_.reserve(words);
    std::vector<Slot> old(slots);
    old.swap(slots_);
    for (const Slot& slot : old)
        if (slot.id != kAbsent)
            Place(slot.key, HashOf(slot.key, words_[slot.id]), slot.id);
}
