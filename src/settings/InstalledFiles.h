#pragma once

#include <QString>

#include <string>

// Where an installed program finds its files: from the folder of its own executable, so
// that an install to any prefix works as installed. Both need the application object.

// The configuration folder installed with the program (PREFIX/etc/xdg, or /etc/xdg for the
// prefix /usr), looked in after the user's and the XDG ones.
QString InstalledConfigFolder();

// The folder to open the table `tableName` from: the working directory (empty) when it holds
// the table; otherwise the first XDG data folder whose wertal/ holds it; otherwise the data
// folder installed with the program, PREFIX/share/wertal, when that holds it; otherwise the
// working directory again, where opening it then fails as it would have.
std::string DictionaryFolder(const std::string& tableName);
