#pragma once

// Answers --help (-h) and --version (-V) on standard output, in the locale's language, and ends
// the program, before the window system is reached, so that they work without a display. Returns when neither was
// asked for, and the program starts as usual.
void AnswerInformationOptions(int argc, char** argv);
