#pragma once

#include <optional>
#include <string>

// Asks for a table's password on the controlling terminal, without echo. From the second
// question on it says that the password given was wrong; after three it asks no more. Empty
// when there is no terminal, when the user gives up (end of input) or after the third try.
class TerminalPrompt
{
public:
    static constexpr int kTries = 3;

    std::optional<std::string> operator()(const std::string& tableName);

private:
    int asked_ = 0;
};
