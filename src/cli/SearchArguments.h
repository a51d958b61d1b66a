#pragma once

// The search text and its mode on a command line, as the window and plinor-lookup take them:
// --words or --phrase, and TEXT, one quoted argument or its words.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <optional>

namespace cli {

struct SearchArguments
{
    Q_DECLARE_TR_FUNCTIONS(SearchArguments)

public:
    std::optional<bool> wordsMode; // true for --words, false for --phrase; none when neither was given
    QStringList textArguments;     // the search text as given: one quoted argument, or its words

    // Words typed without quotes make one text, as if quoted with single spaces between them.
    QString Text() const { return textArguments.join(QLatin1Char(' ')); }

    // Adds --words and --phrase to `parser`.
    static void AddModeOptions(QCommandLineParser& parser);
    // Adds TEXT, the positional arguments, to `parser`; its usage line shows whether the
    // program needs it.
    static void AddText(QCommandLineParser& parser, bool required);
    // What a parser that has read the arguments holds; none after a usage error (both modes
    // given), which it has reported.
    static std::optional<SearchArguments> Read(const QCommandLineParser& parser);
};

} // namespace cli
