// plinor-lookup: the dictionary's search from a terminal. It runs the window's search and
// prints every accepted entry, in table order.

#include "LookupOptions.h"
#include "TerminalPrompt.h"
#include "cli/CommandLine.h"
#include "data/TSession.h"
#include "l10n/ErrorText.h"
#include "l10n/Translations.h"
#include "search/IdiomDictionary.h"
#include "settings/DictionarySettings.h"
#include "settings/InstalledFiles.h"
#include "text/Cp1250.h"
#include "text/QtCp1250.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <string>

namespace {
enum ExitStatus { kMatched = 0, kNoMatch = 1, kError = 2 };

// The context of this program's texts in the translation.
struct Lookup
{
    Q_DECLARE_TR_FUNCTIONS(Lookup)
};

int Fail(const QString& message)
{
    cli::Report(message);
    return kError;
}

// Tabs, line breaks and backslashes inside a text would break the line-per-entry output.
void AppendEscaped(QByteArray& out, std::string_view cp1250)
{
    const QByteArray utf8 = text::ToUnicode(cp1250).toUtf8();
    for (char c : utf8) {
        switch (c) {
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            out += c;
        }
    }
}

// The password file's first line, typed as UTF-8; the table's passwords are Windows-1250.
std::optional<std::string> PasswordFrom(const QString& path)
{
    const std::optional<QByteArray> line = cli::ReadFirstLine(path);
    if (!line)
        return std::nullopt;
    return TypedPassword(line->toStdString());
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    l10n::UseLocaleLanguage();
    const auto options = ParseLookupOptions();
    if (!options)
        return kError;

    if (!cli::CameAsUtf8(options->text.textArguments, argc, argv))
        return Fail(Lookup::tr("the search text is not valid UTF-8 (is the terminal set to UTF-8?)"));
    const QString typedText = options->text.Text();
    const qsizetype bad = text::FirstUnencodable(typedText);
    if (bad >= 0)
        return Fail(Lookup::tr("the search text holds a character that Windows-1250 lacks: %1")
                        .arg(typedText.mid(bad, typedText.at(bad).isHighSurrogate() ? 2 : 1)));
    const std::string searchText = *text::ToCp1250(typedText);

    IdiomDictionary dictionary;
    SetUpFromSettings(dictionary, Session);
    if (!options->passwordFile.isEmpty()) {
        auto password = PasswordFrom(options->passwordFile);
        if (!password)
            return Fail(Lookup::tr("cannot read the password file %1").arg(options->passwordFile));
        Session.AddPassword(*password);
    }
    Session.SetPasswordPrompt(TerminalPrompt());

    TTable& Wertal = dictionary.Wertal;
    Wertal.ReadsOnce = true; // one search, and the program ends
    if (options->table.isEmpty()) {
        Wertal.DatabaseName = DictionaryFolder(Wertal.TableName);
    } else {
        const QFileInfo table(options->table);
        if (table.isDir())
            return Fail(Lookup::tr("\"%1\" is a folder, not a table file").arg(options->table));
        Wertal.TableName = table.fileName().toStdString();
        if (options->table.contains(QLatin1Char('/')))
            Wertal.DatabaseName = table.path().toStdString();
    }

    if (text::Trim(searchText).empty())
        return Fail(Lookup::tr("No text was given to search for."));
    for (const SearchOption& option : kSearchOptions)
        if (options->search.*option.member)
            if (const auto unavailable = dictionary.Unavailable(option.member))
                return Fail(l10n::Translated(*unavailable));
    try {
        Wertal.Open();
    } catch (...) {
        cli::Report(Lookup::tr("The data file could not be opened."));
        return Fail(ErrorText(std::current_exception()));
    }
    dictionary.StoreCriteria(searchText, options->WordsMode(), options->search);
    dictionary.ShowMatches();

    QByteArray out;
    bool matched = false;
    for (; !Wertal.Eof(); Wertal.Next()) {
        out.clear();
        AppendEscaped(out, dictionary.WertalIdiom.AsString());
        out += '\t';
        AppendEscaped(out, dictionary.WertalOpis.AsString());
        out += '\n';
        std::fwrite(out.constData(), 1, static_cast<std::size_t>(out.size()), stdout);
        if (std::ferror(stdout))
            break; // what follows could not be written either
        matched = true;
    }
    if (!cli::FlushOutput())
        return kError;
    return matched ? kMatched : kNoMatch;
}
