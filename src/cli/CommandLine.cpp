#include "CommandLine.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace cli {
namespace {
// The context of this file's texts in the translation.
struct CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};
} // namespace

void Report(const QString& message)
{
    const QByteArray line = (QCoreApplication::applicationName() + QStringLiteral(": ") + message).toUtf8();
    std::fprintf(stderr, "%s\n", line.constData());
}

int UsageError(const QString& message)
{
    Report(message);
    const QByteArray hint =
        CommandLine::tr("Try '%1 --help'.").arg(QCoreApplication::applicationName()).toUtf8();
    std::fprintf(stderr, "%s\n", hint.constData());
    return kError;
}

void AddInformationOptions(QCommandLineParser& parser)
{
    QCoreApplication::setApplicationVersion(QStringLiteral(WERTAL_VERSION));
    parser.addOption(
        {{QStringLiteral("h"), QStringLiteral("help")}, CommandLine::tr("Displays this help and exits.")});
    parser.addOption({{QStringLiteral("V"), QStringLiteral("version")},
                      CommandLine::tr("Displays the version and exits.")});
}

bool FlushOutput()
{
    const bool flushed = std::fflush(stdout) == 0;
    const int error = errno;
    if (flushed && !std::ferror(stdout))
        return true;
    const QString message = CommandLine::tr("cannot write to standard output");
    Report(flushed ? message : message + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error)));
    return false;
}

namespace {
[[noreturn]] void ShowAndExit(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    std::exit(FlushOutput() ? 0 : kError);
}
} // namespace

void ShowHelp(const QCommandLineParser& parser)
{
    // Qt's usage line names the binary by the path it was started from; users know it by name.
    QString help = parser.helpText();
    const QString startedAs = QCoreApplication::arguments().value(0);
    const qsizetype at = startedAs.isEmpty() ? -1 : help.indexOf(startedAs);
    if (at >= 0)
        help.replace(at, startedAs.size(), QCoreApplication::applicationName());
    ShowAndExit(help);
}

void AnswerInformationOptions(QCommandLineParser& parser)
{
    if (parser.isSet(QStringLiteral("help")))
        ShowHelp(parser);
    if (parser.isSet(QStringLiteral("version")))
        ShowAndExit(QCoreApplication::applicationName() + QLatin1Char(' ') +
                    QCoreApplication::applicationVersion() + QLatin1Char('\n'));
}

bool Parse(QCommandLineParser& parser)
{
    AddInformationOptions(parser);
    if (!parser.parse(QCoreApplication::arguments())) {
        UsageError(parser.errorText());
        return false;
    }
    AnswerInformationOptions(parser);
    return true;
}

bool CameAsUtf8(const QStringList& arguments, int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = decoder(QByteArrayView(argv[i]));
        if (decoder.hasError() && arguments.contains(decoded))
            return false;
    }
    return true;
}

std::optional<QByteArray> ReadFirstLine(const QString& path)
{
    QFile file;
    const bool opened = path == QLatin1String("-") ? file.open(stdin, QIODevice::ReadOnly)
                                                   : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    if (!opened)
        return std::nullopt;
    QByteArray line = file.readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
}

} // namespace cli
