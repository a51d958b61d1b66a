// plinor-mktable: builds the idiom table from a CSV file.
//
//   plinor-mktable [--password-file FILE] INPUT.csv OUTPUT.db
//
// The CSV (UTF-8, header row "Idiom,Znaczenie") becomes a table with the fields Idiom A60
// and Znaczenie A100 in Windows-1250. The password is read from a file or standard input,
// never from the command line, where other users of the machine could see it.

#include "cli/CommandLine.h"
#include "csv/Csv.h"
#include "l10n/ErrorText.h"
#include "l10n/Translations.h"
#include "paradox/Error.h"
#include "paradox/Writer.h"
#include "schema/WriterSchema.h"
#include "text/QtCp1250.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringDecoder>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

constexpr auto& kColumns = schema::kStoredColumns;

// The context of this program's texts in the translation.
struct MkTable
{
    Q_DECLARE_TR_FUNCTIONS(MkTable)
};

// A refusal, its message in the language in use.
class Failure : public std::runtime_error
{
public:
    explicit Failure(const QString& message) : std::runtime_error(message.toStdString()) {}
};

QString At(std::size_t line, const QString& message)
{
    return MkTable::tr("line %1: %2").arg(line).arg(message);
}

QString Quoted(const std::string& path)
{
    return MkTable::tr("\"%1\"").arg(QFile::decodeName(path.c_str()));
}

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        throw Failure(MkTable::tr("cannot read %1").arg(Quoted(path)));
    std::string content(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    if (!in.read(content.data(), static_cast<std::streamsize>(content.size())))
        throw Failure(MkTable::tr("cannot read %1").arg(Quoted(path)));
    return content;
}

// UTF-8 to Windows-1250, refusing what does not convert; `what()` names the text in messages,
// built only when one is needed.
template <class What> std::string ToCp1250(std::string_view utf8, const What& what)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString unicode = decoder(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
    if (decoder.hasError())
        throw Failure(MkTable::tr("%1 is not valid UTF-8").arg(what()));
    if (std::optional<std::string> converted = text::ToCp1250(unicode))
        return *std::move(converted);
    const qsizetype bad = text::FirstUnencodable(unicode);
    const char32_t code = QStringView(unicode).mid(bad).toUcs4().value(0);
    const QString hex = QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
    throw Failure(MkTable::tr("%1 holds \"%2\" (%3), which Windows-1250 lacks")
                      .arg(what(), QString::fromUcs4(&code, 1), hex));
}

std::string ReadPassword(const QString& path)
{
    const QString shown = path == QLatin1String("-") ? MkTable::tr("standard input")
                                                     : Quoted(QFile::encodeName(path).toStdString());
    const std::optional<QByteArray> line = cli::ReadFirstLine(path);
    if (!line)
        throw Failure(MkTable::tr("cannot read %1").arg(shown));
    if (line->isEmpty())
        throw Failure(MkTable::tr("the first line of the password file %1 is empty").arg(shown));
    return ToCp1250(line->toStdString(), [] { return MkTable::tr("the password"); });
}

void CheckHeaderRow(const csv::Row& row)
{
    if (row.fields.size() != std::size(kColumns) || row.fields[0] != kColumns[0].name ||
        row.fields[1] != kColumns[1].name)
        throw Failure(
            At(row.line, MkTable::tr("the header row must be exactly \"%1,%2\"")
                             .arg(QLatin1String(kColumns[0].name), QLatin1String(kColumns[1].name))));
}

std::size_t Build(const std::string& input, const std::string& output, const std::string& password)
{
    paradox::Writer writer(schema::WriterOptions(password));

    const std::string content = ReadWholeFile(input);
    csv::Reader reader(content);
    csv::Row row;
    if (!reader.Next(row))
        throw Failure(MkTable::tr("%1 is empty").arg(Quoted(input)));
    CheckHeaderRow(row);

    std::size_t entries = 0;
    std::vector<std::string> values(std::size(kColumns));
    while (reader.Next(row)) {
        if (row.fields.size() == 1 && row.fields[0].empty())
            continue; // a blank line
        if (row.fields.size() != std::size(kColumns))
            throw Failure(At(row.line, MkTable::tr("expected 2 fields, found %1").arg(row.fields.size())));
        for (std::size_t i = 0; i < std::size(kColumns); ++i) {
            const auto what = [&] { return At(row.line, QLatin1String(kColumns[i].name)); };
            values[i] = ToCp1250(row.fields[i], what);
            if (values[i].size() > kColumns[i].size)
                throw Failure(MkTable::tr("%1 has %2 bytes in Windows-1250, more than its %3")
                                  .arg(what())
                                  .arg(values[i].size())
                                  .arg(kColumns[i].size));
        }
        writer.Add(values);
        ++entries;
    }
    writer.Save(output);
    return entries;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    l10n::UseLocaleLanguage();
    QCommandLineParser parser;
    parser.setApplicationDescription(MkTable::tr(
        "Builds a dictionary table OUTPUT.db from the UTF-8 CSV file INPUT.csv, whose header row is "
        "Idiom,Znaczenie."));
    const QCommandLineOption passwordFile(
        QStringLiteral("password-file"),
        MkTable::tr("Encrypts the table with the first line of FILE; - reads it from standard input."),
        MkTable::tr("FILE"));
    parser.addOption(passwordFile);
    parser.addPositionalArgument(MkTable::tr("INPUT.csv"), MkTable::tr("The dictionary's entries."));
    parser.addPositionalArgument(MkTable::tr("OUTPUT.db"), MkTable::tr("The table to write."));
    if (!cli::Parse(parser))
        return cli::kError;
    const QStringList paths = parser.positionalArguments();
    if (paths.size() != 2)
        return cli::UsageError(MkTable::tr("give the CSV file and the table to write"));

    try {
        const std::string password =
            parser.isSet(passwordFile) ? ReadPassword(parser.value(passwordFile)) : std::string();
        const std::string output = QFile::encodeName(paths[1]).toStdString();
        const std::size_t entries = Build(QFile::encodeName(paths[0]).toStdString(), output, password);
        const QByteArray written =
            MkTable::tr("%n entries written to %1", nullptr, int(entries)).arg(paths[1]).toUtf8();
        std::printf("%s\n", written.constData());
        return cli::FlushOutput() ? 0 : cli::kError;
    } catch (const csv::ParseError& e) {
        cli::Report(At(e.line(), QCoreApplication::translate("Csv", e.text())));
        return cli::kError;
    } catch (...) {
        cli::Report(ErrorText(std::current_exception()));
        return cli::kError;
    }
}
