#pragma once

#include <QIcon>
#include <QPixmap>

// The program's pictures, drawn by scripts/draw-icons.py and linked into the program.

// The open book, 32 × 32.
QIcon ApplicationIcon();
// The search box's button picture, 16 × 16.
QPixmap EraserGlyph();
// The picture of OK buttons, 16 × 16.
QPixmap CheckMarkGlyph();
