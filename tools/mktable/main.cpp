// plinor-mktable: builds the idiom table from a CSV file.
//
//   plinor-mktable [--password-file FILE] INPUT.csv OUTPUT.db
//
// The CSV (UTF-8, header row "Idiom,Znaczenie") becomes a table with the fields Idiom A60
// and Znaczenie A100 in Windows-1250. The password is read from a file or standard input,
// never from the command line, where other users of the machine could see it.

#include "cli/CommandLine.h"
#include "csv/Csv.h"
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

class Failure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

std::string At(std::size_t line)
{
    return "line " + std::to_string(line) + ": ";
}

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        throw Failure("cannot read \"" + path + "\"");
    std::string content(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    if (!in.read(content.data(), static_cast<std::streamsize>(content.size())))
        throw Failure("cannot read \"" + path + "\"");
    return content;
}

// UTF-8 to Windows-1250, refusing what does not convert; `what()` names the text in messages,
// built only when one is needed.
template <class What> std::string ToCp1250(std::string_view utf8, const What& what)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString unicode = decoder(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
    if (decoder.hasError())
        throw Failure(what() + " is not valid UTF-8");
    if (std::optional<std::string> converted = text::ToCp1250(unicode))
        return *std::move(converted);
    const qsizetype bad = text::FirstUnencodable(unicode);
    const char32_t code = QStringView(unicode).mid(bad).toUcs4().value(0);
    const QString character = QString::fromUcs4(&code, 1);
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(code));
    throw Failure(what() + " holds \"" + character.toStdString() + "\" (" + hex +
                  "), which Windows-1250 lacks");
}

std::string ReadPassword(const QString& path)
{
    const std::string shown =
        path == QLatin1String("-") ? "standard input" : "\"" + path.toStdString() + "\"";
    const std::optional<QByteArray> line = cli::ReadFirstLine(path);
    if (!line)
        throw Failure("cannot read " + shown);
    if (line->isEmpty())
        throw Failure("the first line of the password file " + shown + " is empty");
    return ToCp1250(line->toStdString(), [] { return std::string("the password"); });
}

void CheckHeaderRow(const csv::Row& row)
{
    if (row.fields.size() != std::size(kColumns) || row.fields[0] != kColumns[0].name ||
        row.fields[1] != kColumns[1].name)
        throw Failure(At(row.line) + "the header row must be exactly \"" + kColumns[0].name + "," +
                      kColumns[1].name + "\"");
}

std::size_t Build(const std::string& input, const std::string& output, const std::string& password)
{
    paradox::Writer writer(schema::WriterOptions(password));

    const std::string content = ReadWholeFile(input);
    csv::Reader reader(content);
    csv::Row row;
    if (!reader.Next(row))
        throw Failure("\"" + input + "\" is empty");
    CheckHeaderRow(row);

    std::size_t entries = 0;
    std::vector<std::string> values(std::size(kColumns));
    while (reader.Next(row)) {
        if (row.fields.size() == 1 && row.fields[0].empty())
            continue; // a blank line
        if (row.fields.size() != std::size(kColumns))
            throw Failure(At(row.line) + "expected 2 fields, found " + std::to_string(row.fields.size()));
        for (std::size_t i = 0; i < std::size(kColumns); ++i) {
            const auto what = [&] { return At(row.line) + kColumns[i].name; };
            values[i] = ToCp1250(row.fields[i], what);
            if (values[i].size() > kColumns[i].size)
                throw Failure(what() + " has " + std::to_string(values[i].size()) +
                              " bytes in Windows-1250, more than its " + std::to_string(kColumns[i].size));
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
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Builds a dictionary table OUTPUT.db from the UTF-8 CSV file INPUT.csv, whose header row is "
        "Idiom,Znaczenie."));
    const QCommandLineOption passwordFile(
        QStringLiteral("password-file"),
        QStringLiteral("Encrypts the table with the first line of FILE; - reads it from standard input."),
        QStringLiteral("FILE"));
    parser.addOption(passwordFile);
    parser.addPositionalArgument(QStringLiteral("INPUT.csv"), QStringLiteral("The dictionary's entries."));
    parser.addPositionalArgument(QStringLiteral("OUTPUT.db"), QStringLiteral("The table to write."));
    if (!cli::Parse(parser))
        return cli::kError;
    const QStringList paths = parser.positionalArguments();
    if (paths.size() != 2)
        return cli::UsageError(QStringLiteral("give the CSV file and the table to write"));

    try {
        const std::string password =
            parser.isSet(passwordFile) ? ReadPassword(parser.value(passwordFile)) : std::string();
        const std::string output = QFile::encodeName(paths[1]).toStdString();
        const std::size_t entries = Build(QFile::encodeName(paths[0]).toStdString(), output, password);
        std::printf("%zu entries written to %s\n", entries, output.c_str());
        return cli::FlushOutput() ? 0 : cli::kError;
    } catch (const std::exception& e) {
        cli::Report(QString::fromStdString(e.what()));
        return cli::kError;
    }
}
