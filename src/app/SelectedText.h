#pragma once

#include <QString>

// The text selected in any program: the primary selection where the window system has one
// (X11's, and Wayland's where the compositor offers it), the clipboard where it has none or
// nothing is selected; without the white space at its ends. The search box makes one line of
// it, as of any paste.
QString SelectedText();
