#pragma once

// The word forms of a table's words, kept in a file between runs, so that a search with word
// forms over a table it has seen before reads them instead of loading the word-form
// dictionary and stemming every word again. The file lives under $XDG_CACHE_HOME/wertal (or
// ~/.cache/wertal), one for each table, and is used only while the table's content, the
// dictionary's files and the built-in tables of irregular forms and exclusions are those it was
// made from. It is written whole to a new file that then takes the old one's place; a file that
// is cut short, damaged or made from other files is ignored, and a folder that cannot be
// written leaves the search as it would be without the cache.

#include <string>

class WordForms;

class FormsCache
{
public:
    // The cache of the table file `table` with the dictionary files of `forms`. Reads the table
    // to know its content.
    FormsCache(const std::string& table, const WordForms& forms);

    // Gives `forms` every word that the file holds with its base forms, when the file is there
    // and fits; whether it did.
    bool ReadInto(WordForms& forms) const;
    // Writes every word that `forms` knows; whether the file could be written.
    bool Write(const WordForms& forms) const;

    // The cache's file; empty when there is none to be had (no table, no dictionary files).
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::string key_; // what the file was made from
};
