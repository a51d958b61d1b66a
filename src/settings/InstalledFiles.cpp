#include "InstalledFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// A folder given relative to the executable's, or absolute.
QString FromExecutable(const QString& folder)
{
    if (!QCoreApplication::instance())
        return {};
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(folder));
}
} // namespace

QString InstalledConfigFolder()
{
    return FromExecutable(QStringLiteral(WERTAL_XDG_DIR_FROM_BIN));
}

std::string DictionaryFolder(const std::string& tableName)
{
    const QString name = QFile::decodeName(tableName.c_str());
    if (QFileInfo::exists(name))
        return {};
    QString found =
        QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("wertal/") + name);
    if (found.isEmpty()) {
        const QString installed = FromExecutable(QStringLiteral(WERTAL_DATA_DIR_FROM_BIN));
        if (!installed.isEmpty() && QFileInfo::exists(installed + QLatin1Char('/') + name))
            found = installed + QLatin1Char('/') + name;
    }
    if (found.isEmpty())
        return {};
    return QFile::encodeName(QFileInfo(found).path()).toStdString();
}
