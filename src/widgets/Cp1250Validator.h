#pragma once

#include <QValidator>

// Refuses every edit that would bring in a character Windows-1250 lacks; a line edit then
// keeps its previous text and cursor.
class Cp1250Validator : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;
};
