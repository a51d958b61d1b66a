#pragma once

#include <QString>

#include <optional>

// A search named by a URI, as org.freedesktop.Application.Open takes it and a second plinor
// hands it to the first: "wertal:" and the text, percent-encoded, with "?mode=phrase" for a
// phrase; any other mode, or none, searches words, as the window starts.
struct SearchUri
{
    QString text;
    bool wordsMode = true;

    QString ToString() const;
    // None when `uri` is not a search.
    static std::optional<SearchUri> Parse(const QString& uri);
};
