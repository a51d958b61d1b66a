#pragma once

#include <QString>

#include <exception>

// An error as the user reads it, in the language of the program's translation: the engine's
// faults and a lack of memory by texts of their own, any other error by its message.
QString ErrorText(std::exception_ptr error);
