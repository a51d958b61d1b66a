#pragma once

#include "SearchUri.h"
#include "cli/SearchArguments.h"

#include <QCommandLineParser>
#include <QStringList>

#include <optional>

// What plinor is asked to do as it starts, beside --help and --version: with TEXT, or the
// text selected in any program (--selection), show it in the search box and search for it,
// in the mode given or the window's start mode.
struct StartRequest
{
    cli::SearchArguments search; // with --selection, the selected text as its one argument
    // Started by the session bus for the desktop (--service): the window shows when asked for.
    bool service = false;

    // Without words, or --selection, the window starts as it always has, empty.
    bool Searches() const { return !search.textArguments.isEmpty(); }
    // The search to hand to a Wertal that runs already, in the mode this start would search.
    std::optional<SearchUri> HandedSearch() const;
};

// Adds plinor's own options and TEXT to `parser`, for its help and for ReadStartRequest.
void AddStartOptions(QCommandLineParser& parser);

// Reads the request from `arguments`, the program's arguments once the toolkit has taken out
// its own (-platform, -style, ...), and with --selection the selected text; none after a usage
// error, which it has reported on standard error in the locale's language, as the tools do.
std::optional<StartRequest> ReadStartRequest(const QStringList& arguments);
