#include "StartOptions.h"

#include "cli/CommandLine.h"
#include "l10n/Translations.h"

namespace {
const QString kService = QStringLiteral("service");
}

std::optional<SearchUri> StartRequest::HandedSearch() const
{
    if (!Searches())
        return std::nullopt;
    return SearchUri{search.Text(), search.wordsMode.value_or(true)};
}

void AddStartOptions(QCommandLineParser& parser)
{
    cli::SearchArguments::AddModeOptions(parser);
    // The session bus's, named in the D-Bus service file; no user's.
    QCommandLineOption service(kService);
    service.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(service);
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
    return StartRequest{std::move(*search), parser.isSet(kService)};
}
