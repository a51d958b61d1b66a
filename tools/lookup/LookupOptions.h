#pragma once

#include "cli/SearchArguments.h"
#include "search/SearchOptions.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <optional>

struct LookupOptions
{
    Q_DECLARE_TR_FUNCTIONS(LookupOptions)

public:
    cli::SearchArguments text; // never empty
    QString table;             // empty: Plinor.db, looked for where the window looks for it
    QString passwordFile;      // "-" for standard input
    SearchOptions search;      // by their flags (kSearchOptions)

    // Words mode unless --phrase was given, as the window starts.
    bool WordsMode() const { return text.wordsMode.value_or(true); }
};

// Parses the program's arguments. Answers --help and --version itself, ending the program;
// on a usage error reports it and returns nothing.
std::optional<LookupOptions> ParseLookupOptions();
