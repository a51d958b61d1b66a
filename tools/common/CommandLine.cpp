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

bool Parse(QCommandLineParser& parser)
{
    QCoreApplication::setApplicationVersion(QStringLiteral(WERTAL_VERSION));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help and exits."));
    const QCommandLineOption version({QStringLiteral("V"), QStringLiteral("version")},
                                     QStringLiteral("Displays the version and exits."));
    parser.addOption(help);
    parser.addOption(version);
    if (!parser.parse(QCoreApplication::arguments())) {
        UsageError(parser.errorText());
        return false;
    }
    if (parser.isSet(help))
        parser.showHelp(0);
    if (parser.isSet(version))
        parser.showVersion();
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
