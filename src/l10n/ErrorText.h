#pragma once

#include <QString>

#include <exception>

// An error as the user reads it, in the language the program speaks: the engine's faults and a
// lack of memory by texts of their own, any other error by its message. In English, a fault
// whose kind says little by itself (a damaged table, a system's refusal) is followed by the
// engine's message, which holds the details and is English only.
QString ErrorText(std::exception_ptr error);
