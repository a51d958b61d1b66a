#pragma once

#include <optional>

// Answers --help (-h) and --version (-V) on standard output, before the window system is
// reached, so that they work without a display. Returns the exit status when one of them was
// asked for; nothing otherwise, when the program starts as usual.
std::optional<int> AnswerInformationOptions(int argc, char** argv);
