#include "CommandLine.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>

#include <cstdio>

namespace cli {

void Report(const QString& message)
{
    const QByteArray line = (QCoreApplication::applicationName() + QStringLiteral(": ") + message).toUtf8();
    std::fprintf(stderr, "%s\n", line.constData());
}

int UsageError(const QString& message)
{
    Report(message);
    std::fprintf(stderr, "Try '%s --help'.\n", QCoreApplication::applicationName().toUtf8().constData());
    return kError;
}

void AddInformationOptions(QCommandLineParser& parser)
{
    QCoreApplication::setApplicationVersion(QStringLiteral(WERTAL_VERSION));
    parser.addOption(
        {{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Displays this help and exits.")});
    parser.addOption({{QStringLiteral("V"), QStringLiteral("version")},
                      QStringLiteral("Displays the version and exits.")});
}

void AnswerInformationOptions(QCommandLineParser& parser)
{
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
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

bool CameAsUtf8(const QString& argument, int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = decoder(QByteArrayView(argv[i]));
        if (decoder.hasError() && decoded == argument)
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
