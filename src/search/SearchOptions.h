#pragma once

// What a search may take into account beyond its rule; with all of them off a search gives
// exactly the rows of the rule alone.
//
// Each option is declared once, as a member here and a row of kSearchOptions: the settings,
// the menu "Opcje", plinor-lookup's command line and so its manual page are made from the
// rows. A new option is a member, a row and its rule (PreparedSearch, SearchMatcher).

#include "text/Translatable.h"

struct SearchOptions
{
    bool AllForms = false;     // words match when they share a base form
    bool PlainLetters = false; // the Polish letters count as their plain Latin letters
    bool InMeanings = false;   // an entry matches by its meaning too

    bool Any() const;
    bool operator==(const SearchOptions&) const = default;
};

struct SearchOption
{
    bool SearchOptions::*member;
    const char* settingKey; // in the [General] section of the user's Wertal/Wertal.ini
    const char* flag;       // plinor-lookup's, without the dashes
    const char* flagHelp; // what plinor-lookup --help, and so the manual page, says of it (UTF-8, translated)
    // The item of the menu "Opcje" (UTF-8), which assistive tools read as its name too.
    const char* caption;
};

inline constexpr SearchOption kSearchOptions[] = {
    {&SearchOptions::AllForms, "WordForms", "forms",
     TRANSLATABLE("SearchOptions",
                  "Matches words by all their forms: a word of TEXT matches a word of an idiom when the two "
                  "share a base form in the Polish word-form dictionary (hunspell-pl); words are runs of "
                  "letters and digits."),
     "Wszystkie formy wyrazów"},
    {&SearchOptions::PlainLetters, "PlainLetters", "ignore-diacritics",
     TRANSLATABLE("SearchOptions",
                  "Takes the Polish letters as their plain Latin letters (ą as a, ł as l, ...)."),
     "Bez polskich znaków"},
    {&SearchOptions::InMeanings, "SearchMeanings", "meanings",
     TRANSLATABLE("SearchOptions", "Finds entries whose meaning matches, too."),
     "Szukaj także w znaczeniach"},
};

inline bool SearchOptions::Any() const
{
    for (const SearchOption& option : kSearchOptions)
        if (this->*option.member)
            return true;
    return false;
}
