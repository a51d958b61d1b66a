#include "Settings.h"

#include "text/QtCp1250.h"

#include <QSettings>

std::string TablePassword()
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Wertal"),
                       QStringLiteral("Wertal"));
    const QString password = settings.value(QStringLiteral("TablePassword")).toString();
    // A password with a character the table's code page lacks can open nothing.
    return text::ToCp1250(password).value_or(std::string());
}
