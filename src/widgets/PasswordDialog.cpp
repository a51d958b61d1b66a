#include "PasswordDialog.h"

#include "Cp1250Validator.h"
#include "text/QtCp1250.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

PasswordDialog::PasswordDialog(const std::string& tableName, QWidget* parent)
    : QDialog(parent), edit_(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Enter password"));
    edit_->setEchoMode(QLineEdit::Password);
    edit_->setValidator(new Cp1250Validator(this));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout(this);
    form->addRow(new QLabel(tr("Table %1 is encrypted.").arg(text::ToUnicode(tableName)), this));
    form->addRow(tr("&Password:"), edit_);
    form->addRow(buttons);
    form->setSizeConstraint(QLayout::SetFixedSize);
}

std::string PasswordDialog::Password() const
{
    // The validator lets in nothing that fails to convert.
    return text::ToCp1250(edit_->text()).value_or(std::string());
}

std::optional<std::string> PasswordDialog::Ask(const std::string& tableName)
{
    PasswordDialog dialog(tableName, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Password();
}
