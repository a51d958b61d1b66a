#pragma once

#include "text/Translatable.h"

#include <QString>

// The program is written in English and speaks Polish through its translation, which also
// holds the texts of Qt's own that it shows. Call UsePolish or UseLocaleLanguage once the
// application object exists.
namespace l10n {

// For the window and its dialogs, Polish whatever the locale.
void UsePolish();

// For the tools, and for the window's --help: Polish under a Polish locale, English otherwise.
void UseLocaleLanguage();

// Whether the program speaks Polish: after UsePolish, or UseLocaleLanguage under a Polish locale.
bool SpeaksPolish();

// A text of the Qt-free layers in the language in use, with its subject.
QString Translated(const TranslatableText& text);

} // namespace l10n
