#pragma once

#include <QDialog>

#include <optional>
#include <string>

class QLineEdit;

// Asks for the password of an encrypted table: a masked entry, OK and Cancel.
class PasswordDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PasswordDialog(const std::string& tableName, QWidget* parent = nullptr);

    // The password typed and confirmed, as Windows-1250 bytes; empty when cancelled. Suits
    // TSession::SetPasswordPrompt.
    static std::optional<std::string> Ask(const std::string& tableName);

    std::string Password() const;

private:
    QLineEdit* edit_;
};
