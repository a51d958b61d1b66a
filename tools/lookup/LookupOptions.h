#pragma once

#include "search/SearchOptions.h"

#include <QString>

#include <optional>

struct LookupOptions
{
    bool wordsMode = true; // as the window starts
    QString table;         // empty: Plinor.db, looked for where the window looks for it
    QString passwordFile;  // "-" for standard input
    QString text;
    SearchOptions search; // by their flags (kSearchOptions)
};

// Parses the program's arguments. Answers --help and --version itself, ending the program;
// on a usage error reports it and returns nothing.
std::optional<LookupOptions> ParseLookupOptions();
