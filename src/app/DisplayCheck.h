#pragma once

// Ends the program with status 2 and one line on standard error, in the locale's language,
// when it has no display to open its window on: neither DISPLAY nor WAYLAND_DISPLAY is set,
// and no Qt platform is chosen (QT_QPA_PLATFORM or -platform). Qt would abort instead.
// Returns when there is a display, and the program starts as usual.
void RequireDisplay(int argc, char** argv);
