#include "LookupOptions.h"

#include "cli/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

std::optional<LookupOptions> ParseLookupOptions()
{
    QCommandLineParser parser;
    parser.setApplicationDescription(LookupOptions::tr(
        "Searches the dictionary of Polish idioms as its window does and prints each match as\n"
        "the idiom, a tab and its meaning, in table order. Exit status: 0 when something matched,\n"
        "1 when nothing did, 2 on an error."));
    const QCommandLineOption words(
        QStringLiteral("words"),
        LookupOptions::tr("Finds idioms that hold every word of TEXT as a whole word "
                          "(the default)."));
    const QCommandLineOption phrase(QStringLiteral("phrase"),
                                    LookupOptions::tr("Finds idioms that hold TEXT as one phrase."));
    const QCommandLineOption table(QStringLiteral("table"),
                                   LookupOptions::tr("Searches the table FILE instead of Plinor.db."),
                                   LookupOptions::tr("FILE"));
    const QCommandLineOption passwordFile(
        QStringLiteral("password-file"),
        LookupOptions::tr(
            "Tries the first line of FILE as the table's password; - reads it from standard input."),
        LookupOptions::tr("FILE"));
    parser.addOptions({words, phrase});
    for (const SearchOption& option : kSearchOptions)
        parser.addOption({QString::fromLatin1(option.flag),
                          QCoreApplication::translate("SearchOptions", option.flagHelp)});
    parser.addOptions({table, passwordFile});
    parser.addPositionalArgument(
        LookupOptions::tr("TEXT"),
        LookupOptions::tr("The words or the phrase to look for, in quotes or not: the words are "
                          "joined by single spaces; after --, the text may begin with a dash."),
        LookupOptions::tr("TEXT..."));
    if (!cli::Parse(parser))
        return std::nullopt;

    if (parser.isSet(words) && parser.isSet(phrase)) {
        cli::UsageError(LookupOptions::tr("give only one of --words and --phrase"));
        return std::nullopt;
    }

    LookupOptions options;
    options.wordsMode = !parser.isSet(phrase);
    for (const SearchOption& option : kSearchOptions)
        options.search.*option.member = parser.isSet(QString::fromLatin1(option.flag));
    options.table = parser.value(table);
    options.passwordFile = parser.value(passwordFile);
    options.textArguments = parser.positionalArguments();
    if (options.textArguments.isEmpty()) {
        cli::UsageError(LookupOptions::tr("no search text given"));
        return std::nullopt;
    }
    return options;
}
