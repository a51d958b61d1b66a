#pragma once

#include "search/SearchOptions.h"

#include <QString>

#include <string>

// The table password, the setting TablePassword in Wertal/Wertal.ini, as read.
struct PasswordSetting
{
    std::string password; // Windows-1250 bytes; empty when unset or unusable
    QString problem;      // why a setting that is there gives no password; never shows its value
};

// Reads the setting from the user's XDG configuration folder, then from each folder of
// XDG_CONFIG_DIRS, then from the configuration folder installed with the program; the first
// file that holds it counts.
PasswordSetting ReadTablePassword();

// The search options as the user left them: their settings (kSearchOptions) in the user's
// Wertal/Wertal.ini alone; each off when unset.
SearchOptions SavedSearchOptions();
// Writes the options into the user's Wertal/Wertal.ini. Only their own lines change: every
// other line, TablePassword among them, stays as it is, and so do the file's permissions.
// Whether the file could be written.
bool SaveSearchOptions(const SearchOptions& options);

// Another word-form dictionary than Debian's Polish one: setting FormsDictionary, the path of
// its .aff or .dic file (the other lies beside it), read from the folders TablePassword is read
// from; empty when unset.
std::string FormsDictionary();
