#pragma once

#include <QKeyEvent>

// Virtual-key codes that handlers test.
inline constexpr int kVkReturn = 13;
inline constexpr int kVkDown = 40;

// The Windows virtual-key code of a key, as the key-down handlers expect it; 0 for keys
// that have none here.
int VirtualKeyCode(int qtKey);

// The modifier states that key-down handlers see (keypad and group switch left out).
Qt::KeyboardModifiers KeyShiftState(Qt::KeyboardModifiers modifiers);
