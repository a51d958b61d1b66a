#pragma once

#include <QFont>

// The program's face, "MS Sans Serif" where it exists and a sans-serif face otherwise, at a
// character height in pixels.
QFont SansSerifFont(int pixelHeight, bool bold = false);
