// plinor-lookup: the dictionary's search from a terminal. It runs the window's search and
// prints every accepted entry, in table order.

#include "LookupOptions.h"
#include "TerminalPrompt.h"
#include "data/TSession.h"
#include "search/IdiomDictionary.h"
#include "search/Settings.h"
#include "text/Cp1250.h"
#include "text/QtCp1250.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <string>

namespace {
enum ExitStatus { kMatched = 0, kNoMatch = 1, kError = 2 };

int Fail(const QString& message)
{
    std::fprintf(stderr, "%s\n", message.toUtf8().constData());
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

std::optional<std::string> FirstLineOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray line = file.readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return text::ToCp1250(QString::fromUtf8(line)).value_or(line.toStdString());
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QString usageError;
    const auto options = ParseLookupOptions(application.arguments().mid(1), usageError);
    if (!options)
        return Fail(
            QStringLiteral("plinor-lookup: %1\nusage: plinor-lookup [--words | --phrase] [--table FILE] "
                           "[--password-file FILE] TEXT")
                .arg(usageError));

    const qsizetype bad = text::FirstUnencodable(options->text);
    if (bad >= 0)
        return Fail(QStringLiteral("The search text holds a character that Windows-1250 lacks: %1")
                        .arg(options->text.mid(bad, options->text.at(bad).isHighSurrogate() ? 2 : 1)));
    const std::string searchText = *text::ToCp1250(options->text);

    Session.AddPassword(TablePassword());
    if (!options->passwordFile.isEmpty()) {
        auto password = FirstLineOf(options->passwordFile);
        if (!password)
            return Fail(QStringLiteral("Cannot read the password file %1").arg(options->passwordFile));
        Session.AddPassword(*password);
    }
    Session.SetPasswordPrompt(&AskPasswordOnTerminal);

    IdiomDictionary dictionary;
    TTable& Wertal = dictionary.Wertal;
    const QFileInfo table(options->table);
    Wertal.TableName = table.fileName().toStdString();
    if (options->table.contains(QLatin1Char('/')))
        Wertal.DatabaseName = table.path().toStdString();

    if (text::Trim(searchText).empty())
        return Fail(QStringLiteral("Nie podano danych dla wyszukiwania."));
    try {
        Wertal.Open();
    } catch (const std::exception& e) {
        return Fail(
            QStringLiteral("Nie udało się otworzyć pliku z danymi.\n%1").arg(QString::fromUtf8(e.what())));
    }
    dictionary.StoreCriteria(searchText, options->wordsMode);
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
        matched = true;
    }
    return std::fflush(stdout) == 0 ? (matched ? kMatched : kNoMatch) : kError;
}
