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
    QT_TRANSLATE_NOOP("QPlatformTheme", "Cancel"),
    QT_TRANSLATE_NOOP("QLineEdit", "&Undo"),
    QT_TRANSLATE_NOOP("QLineEdit", "&Redo"),
    QT_TRANSLATE_NOOP("QLineEdit", "Cu&t"),
    QT_TRANSLATE_NOOP("QLineEdit", "&Copy"),
    QT_TRANSLATE_NOOP("QLineEdit", "&Paste"),
    QT_TRANSLATE_NOOP("QLineEdit", "Delete"),
    QT_TRANSLATE_NOOP("QLineEdit", "Select All"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Usage: %1"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "[options]"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Options:"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Arguments:"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Unknown option '%1'."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Unknown options: %1."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Missing value after '%1'."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Unexpected value after '%1'."),
};

QTranslator& Translator()
{
    static QTranslator translator;
    return translator;
}

void Install(const QLocale& locale)
{
    if (Translator().load(locale, QLatin1String(kName), QStringLiteral("_"), QLatin1String(kFolder)))
        QCoreApplication::installTranslator(&Translator());
}
} // namespace

bool SpeaksPolish()
{
    return !Translator().isEmpty();
}

void UsePolish()
{
    Install(QLocale(QLocale::Polish, QLocale::Poland));
}

void UseLocaleLanguage()
{
    Install(QLocale::system());
}

QString Translated(const TranslatableText& text)
{
    const QString translated = QCoreApplication::translate(text.context, text.text);
    return translated.contains(QLatin1String("%1")) ? translated.arg(QString::fromStdString(text.subject))
                                                    : translated;
}

} // namespace l10n
