#include "StartOptions.h"

#include "cli/CommandLine.h"
#include "l10n/Translations.h"

void AddStartOptions(QCommandLineParser& parser)
{
    cli::SearchArguments::AddModeOptions(parser);
    cli::SearchArguments::AddText(parser, false);
}

std::optional<StartRequest> ReadStartRequest(const QStringList& arguments)
{
    // The parser words its errors as it reads; the window goes on in Polish.
    l10n::UseLocaleLanguage();
    QCommandLineParser parser;
    cli::AddInformationOptions(parser);
    AddStartOptions(parser);
    const bool parsed = parser.parse(arguments);
    std::optional<cli::SearchArguments> search;
    if (!parsed)
        cli::UsageError(parser.errorText());
    else
        search = cli::SearchArguments::Read(parser);
    l10n::UsePolish();
    if (!search)
        return std::nullopt;
    return StartRequest{std::move(*search)};
}
