#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The database session: the passwords registered for the run, tried on every table that
// an open finds encrypted, and the prompt that asks the user when none of them fits.
class TSession
{
public:
    // Asks for a password for the named table; empty when the user cancels.
    using PasswordPrompt = std::function<std::optional<std::string>(const std::string& tableName)>;

    // Keeps at most the first 255 bytes; an empty password registers nothing.
    void AddPassword(std::string_view password);
    void RemoveAllPasswords();
    const std::vector<std::string>& Passwords() const { return passwords_; }

    void SetPasswordPrompt(PasswordPrompt prompt) { prompt_ = std::move(prompt); }
    std::optional<std::string> PromptPassword(const std::string& tableName) const;

private:
    std::vector<std::string> passwords_;
    PasswordPrompt prompt_;
};

// The default session.
extern TSession Session;
