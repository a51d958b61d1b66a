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
    const QCommandLineOption table(QStringLiteral("table"),
                                   LookupOptions::tr("Searches the table FILE instead of Plinor.db."),
                                   LookupOptions::tr("FILE"));
    const QCommandLineOption passwordFile(
        QStringLiteral("password-file"),
        LookupOptions::tr(
            "Tries the first line of FILE as the table's password; - reads it from standard input."),
        LookupOptions::tr("FILE"));
    cli::SearchArguments::AddModeOptions(parser);
    for (const SearchOption& option : kSearchOptions)
        parser.addOption({QString::fromLatin1(option.flag),
                          QCoreApplication::translate("SearchOptions", option.flagHelp)});
    parser.addOptions({table, passwordFile});
    cli::SearchArguments::AddText(parser, true);
    if (!cli::Parse(parser))
        return std::nullopt;
    auto text = cli::SearchArguments::Read(parser);
    if (!text)
        return std::nullopt;

    LookupOptions options;
    options.text = std::move(*text);
    for (const SearchOption& option : kSearchOptions)
        options.search.*option.member = parser.isSet(QString::fromLatin1(option.flag));
    options.table = parser.value(table);
    options.passwordFile = parser.value(passwordFile);
    if (options.text.textArguments.isEmpty()) {
        cli::UsageError(LookupOptions::tr("no search text given"));
        return std::nullopt;
    }
    return options;
}
