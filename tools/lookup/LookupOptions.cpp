#include "LookupOptions.h"

#include "cli/CommandLine.h"

#include <QCommandLineParser>

std::optional<LookupOptions> ParseLookupOptions()
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Searches the dictionary of Polish idioms as its window does and prints each match as\n"
        "the idiom, a tab and its meaning, in table order. Exit status: 0 when something matched,\n"
        "1 when nothing did, 2 on an error."));
    const QCommandLineOption words(QStringLiteral("words"),
                                   QStringLiteral("Finds idioms that hold every word of TEXT as a whole word "
                                                  "(the default)."));
    const QCommandLineOption phrase(QStringLiteral("phrase"),
                                    QStringLiteral("Finds idioms that hold TEXT as one phrase."));
    const QCommandLineOption table(QStringLiteral("table"),
                                   QStringLiteral("Searches the table FILE instead of Plinor.db."),
                                   QStringLiteral("FILE"));
    const QCommandLineOption passwordFile(
        QStringLiteral("password-file"),
        QStringLiteral("Tries the first line of FILE as the table's password; - reads it from standard "
                       "input."),
        QStringLiteral("FILE"));
    parser.addOptions({words, phrase});
    for (const SearchOption& option : kSearchOptions)
        parser.addOption({QString::fromLatin1(option.flag), QString::fromUtf8(option.flagHelp)});
    parser.addOptions({table, passwordFile});
    parser.addPositionalArgument(QStringLiteral("TEXT"),
                                 QStringLiteral("The words or the phrase to look for, in quotes or not: the "
                                                "words are joined by single spaces; after --, the text may "
                                                "begin with a dash."),
                                 QStringLiteral("TEXT..."));
    if (!cli::Parse(parser))
        return std::nullopt;

    if (parser.isSet(words) && parser.isSet(phrase)) {
        cli::UsageError(QStringLiteral("give only one of --words and --phrase"));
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
        cli::UsageError(QStringLiteral("no search text given"));
        return std::nullopt;
    }
    return options;
}
