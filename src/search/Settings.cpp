#include "Settings.h"

#include "InstalledFiles.h"
#include "text/QtCp1250.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

PasswordSetting ReadTablePassword()
{
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    if (const QString installed = InstalledConfigFolder(); !installed.isEmpty())
        folders << installed;
    const QString key = QStringLiteral("TablePassword");
    for (const QString& folder : folders) {
        const QString path = folder + QStringLiteral("/Wertal/Wertal.ini");
        if (!QFileInfo::exists(path))
            continue;
        const QSettings settings(path, QSettings::IniFormat);
        if (!settings.contains(key))
            continue;
        const QVariant value = settings.value(key);
        const QString where = QStringLiteral("the setting TablePassword in %1").arg(path);
        if (value.typeId() == QMetaType::QStringList)
            return {{},
                    where +
                        QStringLiteral(" is a list, not one text: write its value between double quotes")};
        if (value.typeId() != QMetaType::QString)
            return {{}, where + QStringLiteral(" is not a text: write its value between double quotes")};
        // A password with a character the table's code page lacks can open nothing.
        if (auto password = text::ToCp1250(value.toString()))
            return {*std::move(password), {}};
        return {{}, where + QStringLiteral(" holds a character that Windows-1250 lacks")};
    }
    return {};
}
