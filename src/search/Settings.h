#pragma once

#include <string>

// The table password, setting TablePassword in Wertal/Wertal.ini: the user's XDG
// configuration folder first, then the system's. Windows-1250 bytes; empty when unset.
std::string TablePassword();
