#pragma once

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
