#pragma once

// What a search may take into account beyond its rule; with all of them off a search gives
// exactly the rows of the rule alone.
struct SearchOptions
{
    bool AllForms = false;     // words match when they share a base form
    bool PlainLetters = false; // the Polish letters count as their plain Latin letters
    bool InMeanings = false;   // an entry matches by its meaning too

    bool Any() const { return AllForms || PlainLetters || InMeanings; }
    bool operator==(const SearchOptions&) const = default;
};
