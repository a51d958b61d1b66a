#include "Settings.h"

#include "InstalledFiles.h"
#include "text/QtCp1250.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

#include <utility>

namespace {
// Every Wertal/Wertal.ini a setting may come from, the first one first.
QStringList SettingsFiles()
{
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    if (const QString installed = InstalledConfigFolder(); !installed.isEmpty())
        folders << installed;
    QStringList files;
    for (const QString& folder : folders)
        files << folder + QStringLiteral("/Wertal/Wertal.ini");
    return files;
}

// The first of those files that sets `key`; empty when none does.
QString FirstFileSetting(const QString& key)
{
    for (const QString& path : SettingsFiles())
        if (QFileInfo::exists(path) && QSettings(path, QSettings::IniFormat).contains(key))
            return path;
    return {};
}

QString UserSettingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Wertal/Wertal.ini");
}

bool IsSectionHeader(const QByteArray& line)
{
    return line.trimmed().startsWith('[');
}

// Whether the line sets `key`, as QSettings reads it: the name before '=', blanks trimmed.
bool SetsKey(const QByteArray& line, const char* key)
{
    const qsizetype equals = line.indexOf('=');
    return equals > 0 && line.left(equals).trimmed() == key;
}

// Sets the keys in the [General] section of the INI text, line by line: the lines that set
// them are replaced, missing ones are added at the section's end, and nothing else changes.
QByteArray WithOptions(const QByteArray& ini, const SearchOptions& options)
{
    QList<QByteArray> lines = ini.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    qsizetype begin = lines.indexOf("[General]");
    if (begin < 0) {
        lines.prepend("[General]");
        begin = 0;
    }
    qsizetype end = begin + 1;
    while (end < lines.size() && !IsSectionHeader(lines[end]))
        ++end;
    for (const SearchOption& option : kSearchOptions) {
        const char* key = option.settingKey;
        const QByteArray line = QByteArray(key) + '=' + (options.*option.member ? "true" : "false");
        qsizetype found = -1;
        for (qsizetype i = begin + 1; i < end && found < 0; ++i)
            if (SetsKey(lines[i], key))
                found = i;
        if (found >= 0) {
            lines[found] = line;
            continue;
        }
        qsizetype at = end;
        while (at > begin + 1 && lines[at - 1].trimmed().isEmpty())
            --at;
        lines.insert(at, line);
        ++end;
    }
    return lines.join('\n') + '\n';
}
} // namespace

PasswordSetting ReadTablePassword()
{
    const QString key = QStringLiteral("TablePassword");
    const QString path = FirstFileSetting(key);
    if (path.isEmpty())
        return {};
    const QVariant value = QSettings(path, QSettings::IniFormat).value(key);
    if (value.typeId() == QMetaType::QStringList)
        return {{},
                QCoreApplication::translate("Settings", "the setting TablePassword in %1 is a list, not one "
                                                        "text: write its value between double quotes")
                    .arg(path)};
    if (value.typeId() != QMetaType::QString)
        return {{},
                QCoreApplication::translate("Settings",
                                            "the setting TablePassword in %1 is not a text: write "
                                            "its value between double quotes")
                    .arg(path)};
    // A password with a character the table's code page lacks can open nothing.
    if (auto password = text::ToCp1250(value.toString()))
        return {*std::move(password), {}};
    return {{},
            QCoreApplication::translate(
                "Settings", "the setting TablePassword in %1 holds a character that Windows-1250 lacks")
                .arg(path)};
}

SearchOptions SavedSearchOptions()
{
    const QSettings settings(UserSettingsFile(), QSettings::IniFormat);
    SearchOptions options;
    for (const SearchOption& option : kSearchOptions)
        options.*option.member = settings.value(QLatin1String(option.settingKey), false).toBool();
    return options;
}

// Not through QSettings, which would write the whole file anew in its own way.
bool SaveSearchOptions(const SearchOptions& options)
{
    const QString path = UserSettingsFile();
    QFile current(path);
    QByteArray ini;
    if (current.exists()) {
        if (!current.open(QIODevice::ReadOnly))
            return false;
        ini = current.readAll();
        current.close();
    } else if (!QDir().mkpath(QFileInfo(path).path())) {
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (current.exists())
        file.setPermissions(current.permissions());
    file.write(WithOptions(ini, options));
    return file.commit();
}

std::string FormsDictionary()
{
    const QString key = QStringLiteral("FormsDictionary");
    const QString path = FirstFileSetting(key);
    if (path.isEmpty())
        return {};
    return QFile::encodeName(QSettings(path, QSettings::IniFormat).value(key).toString()).toStdString();
}
