#include "Translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace l10n {
namespace {
// Built by lrelease into the program's resources.
constexpr auto kFolder = ":/i18n";
constexpr auto kName = "wertal";

// Texts of Qt's own that the program shows, marked here so that its translation holds them
// and no translation package of Qt's is needed: Qt asks for each under its own context.
[[maybe_unused]] constexpr const char* kQtTexts[] = {
    QT_TRANSLATE_NOOP("QPlatformTheme", "Cancel"), QT_TRANSLATE_NOOP("QLineEdit", "&Undo"),
    QT_TRANSLATE_NOOP("QLineEdit", "&Redo"),       QT_TRANSLATE_NOOP("QLineEdit", "Cu&t"),
    QT_TRANSLATE_NOOP("QLineEdit", "&Copy"),       QT_TRANSLATE_NOOP("QLineEdit", "&Paste"),
    QT_TRANSLATE_NOOP("QLineEdit", "Delete"),      QT_TRANSLATE_NOOP("QLineEdit", "Select All"),
};

void Install(const QLocale& locale)
{
    static QTranslator translator;
    if (translator.load(locale, QLatin1String(kName), QStringLiteral("_"), QLatin1String(kFolder)))
        QCoreApplication::installTranslator(&translator);
}
} // namespace

void UsePolish()
{
    Install(QLocale(QLocale::Polish, QLocale::Poland));
}

void UseLocaleLanguage()
{
    Install(QLocale::system());
}

} // namespace l10n
