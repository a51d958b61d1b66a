#pragma once

#include <QString>
#include <QStringList>

#include <optional>

struct LookupOptions
{
    bool wordsMode = true; // as the window starts
    QString table = QStringLiteral("Plinor.db");
    QString passwordFile;
    QString text;
};

// Parses the arguments after the program name; on a usage error returns nothing and sets `error`.
std::optional<LookupOptions> ParseLookupOptions(const QStringList& arguments, QString& error);
