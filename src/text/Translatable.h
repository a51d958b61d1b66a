#pragma once

// Texts that the Qt-free layers hand to the programs to show. They are written in English as
// TRANSLATABLE("Context", "text"), which stays the text itself; lupdate finds them by the alias
// that the build gives it for QT_TRANSLATE_NOOP, and the program's edge shows them in the
// user's language (l10n::Translated).

#include <string>

#define TRANSLATABLE(context, text) text

struct TranslatableText
{
    const char* context; // as marked
    const char* text;    // as marked; "%1" stands for the subject
    std::string subject = {};

    // The text in English, with its subject, for logs and the like.
    std::string English() const
    {
        std::string english = text;
        if (const auto at = english.find("%1"); at != std::string::npos)
            english.replace(at, 2, subject);
        return english;
    }
};
