#pragma once

#include "search/SearchOptions.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <optional>

struct LookupOptions
{
    Q_DECLARE_TR_FUNCTIONS(LookupOptions)

public:
    bool wordsMode = true;     // as the window starts
    QString table;             // empty: Plinor.db, looked for where the window looks for it
    QString passwordFile;      // "-" for standard input
    QStringList textArguments; // the search text as given: one quoted argument, or its words
    SearchOptions search;      // by their flags (kSearchOptions)

    // Words typed without quotes make one text, as if quoted with single spaces between them.
    QString Text() const { return textArguments.join(QLatin1Char(' ')); }
};

// Parses the program's arguments. Answers --help and --version itself, ending the program;
// on a usage error reports it and returns nothing.
std::optional<LookupOptions> ParseLookupOptions();
