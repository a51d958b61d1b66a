#include "StartOptions.h"

#include "SelectedText.h"
#include "cli/CommandLine.h"
#include "l10n/Translations.h"

namespace {
const QString kService = QStringLiteral("service");
const QString kSelection = QStringLiteral("selection");

// The context of this file's texts in the translation.
struct StartOptions
{
    Q_DECLARE_TR_FUNCTIONS(StartOptions)
};
} // namespace

std::optional<SearchUri> StartRequest::HandedSearch() const
{
    if (!Searches())
        return std::nullopt;
    return SearchUri{search.Text(), search.wordsMode.value_or(true)};
}

void AddStartOptions(QCommandLineParser& parser)
{
    cli::SearchArguments::AddModeOptions(parser);
    parser.addOption(
        {kSelection, StartOptions::tr("Searches for the text selected in any program: the X11 "
                                      "primary selection, or the clipboard where there is none.")});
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
    else if (parser.isSet(kSelection) && !parser.positionalArguments().isEmpty())
        cli::UsageError(StartOptions::tr("give TEXT or --selection, not both"));
    else
        search = cli::SearchArguments::Read(parser);
    l10n::UsePolish();
    if (!search)
        return std::nullopt;
    if (parser.isSet(kSelection))
        search->textArguments = QStringList{SelectedText()};
    return StartRequest{std::move(*search), parser.isSet(kService)};
}
