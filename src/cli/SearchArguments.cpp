#include "SearchArguments.h"

#include "CommandLine.h"

namespace cli {

void SearchArguments::AddModeOptions(QCommandLineParser& parser)
{
    parser.addOption({QStringLiteral("words"),
                      tr("Finds idioms that hold every word of TEXT as a whole word (the default).")});
    parser.addOption({QStringLiteral("phrase"), tr("Finds idioms that hold TEXT as one phrase.")});
}

void SearchArguments::AddText(QCommandLineParser& parser, bool required)
{
    parser.addPositionalArgument(tr("TEXT"),
                                 tr("The words or the phrase to look for, in quotes or not: the words are "
                                    "joined by single spaces; after --, the text may begin with a dash."),
                                 required ? tr("TEXT...") : tr("[TEXT...]"));
}

std::optional<SearchArguments> SearchArguments::Read(const QCommandLineParser& parser)
{
    const bool words = parser.isSet(QStringLiteral("words"));
    const bool phrase = parser.isSet(QStringLiteral("phrase"));
    if (words && phrase) {
        UsageError(tr("give only one of --words and --phrase"));
        return std::nullopt;
    }
    SearchArguments arguments;
    if (words || phrase)
        arguments.wordsMode = words;
    arguments.textArguments = parser.positionalArguments();
    return arguments;
}

} // namespace cli
