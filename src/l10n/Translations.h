#pragma once

// The program is written in English and speaks Polish through its translation, which also
// holds the texts of Qt's own that it shows. Call one of these once the application object
// exists.
namespace l10n {

// For the window and its dialogs, Polish whatever the locale.
void UsePolish();

// For the tools: Polish under a Polish locale, English otherwise.
void UseLocaleLanguage();

} // namespace l10n
