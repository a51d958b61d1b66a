#pragma once

#include <stdexcept>
#include <string>

namespace paradox {

// Every fault of the engine: a missing or unreadable file, a malformed table, a wrong password.
class Error : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace paradox
