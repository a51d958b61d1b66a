#include "TSession.h"

#include "paradox/Cipher.h"

TSession Session;

void TSession::AddPassword(std::string_view password)
{
    if (password.empty())
        return;
    passwords_.emplace_back(password.substr(0, paradox::kMaxPasswordBytes));
}

void TSession::RemoveAllPasswords()
{
    passwords_.clear();
}

std::optional<std::string> TSession::PromptPassword(const std::string& tableName) const
{
    if (!prompt_)
        return std::nullopt;
    return prompt_(tableName);
}
