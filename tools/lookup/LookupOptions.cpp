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
                                 QStringLiteral("The words or the phrase to look for, as one argument; "
                                                "after --, it may begin with a dash."));
    if (!cli::Parse(parser))
        return std::nullopt;

    LookupOptions options;
    // Of --words and --phrase, the last one given counts.
    for (const QString& name : parser.optionNames()) {
        if (name == words.names().constFirst())
            options.wordsMode = true;
        else if (name == phrase.names().constFirst())
            options.wordsMode = false;
    }
    for (const SearchOption& option : kSearchOptions)
        options.search.*option.member = parser.isSet(QString::fromLatin1(option.flag));
    options.table = parser.value(table);
    options.passwordFile = parser.value(passwordFile);
    const QStringList texts = parser.positionalArguments();
    if (texts.isEmpty()) {
        cli::UsageError(QStringLiteral("no search text given"));
        return std::nullopt;
    }
    if (texts.size() > 1) {
        cli::UsageError(QStringLiteral("give the search text as one argument, in quotes"));
        return std::nullopt;
    }
    options.text = texts.constFirst();
    return options;
}
