#pragma once

#include <optional>
#include <string>

// Asks for a table password on the controlling terminal without echo. Empty when there is
// no terminal or the user gives up (end of input).
std::optional<std::string> AskPasswordOnTerminal(const std::string& tableName);
