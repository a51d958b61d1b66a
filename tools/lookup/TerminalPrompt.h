#pragma once

#include <QCoreApplication>

#include <optional>
#include <string>
#include <string_view>

// A password as typed (UTF-8) in the table's Windows-1250; the bytes as they are when
// Windows-1250 lacks one of its characters.
std::string TypedPassword(std::string_view utf8);

// Asks for a table's password on the controlling terminal, without echo. From the second
// question on it says that the password given was wrong; after three it asks no more. Empty
// when there is no terminal, when the user gives up (end of input) or after the third try.
class TerminalPrompt
{
    Q_DECLARE_TR_FUNCTIONS(TerminalPrompt)

public:
    static constexpr int kTries = 3;

    std::optional<std::string> operator()(const std::string& tableName);

private:
    int asked_ = 0;
};
