#include "InformationOptions.h"

#include "StartOptions.h"
#include "cli/CommandLine.h"
#include "l10n/Translations.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <string_view>

void AnswerInformationOptions(int argc, char** argv)
{
    constexpr std::string_view kAsking[] = {"-h", "--help", "-V", "--version"};
    const bool asked = std::any_of(argv + 1, argv + argc, [&](const char* argument) {
        return std::find(std::begin(kAsking), std::end(kAsking), argument) != std::end(kAsking);
    });
    if (!asked)
        return;

    QCoreApplication application(argc, argv);
    l10n::UseLocaleLanguage();
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "InformationOptions",
        "Opens the window of Wertal, a dictionary of Polish idioms. Given TEXT, the window starts\n"
        "with it in the search box and searches for it as Enter would. Beside the options below,\n"
        "the program takes the options of every Qt program, such as -platform and -style."));
    cli::AddInformationOptions(parser);
    AddStartOptions(parser);
    // The toolkit's own options (-platform, -style and the like) may stand beside these.
    parser.parse(application.arguments());
    cli::AnswerInformationOptions(parser);
    // Asked for where the parser takes no option (after "--"): the help still answers.
    cli::ShowHelp(parser);
}
