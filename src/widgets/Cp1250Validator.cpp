#include "Cp1250Validator.h"

#include "text/QtCp1250.h"

QValidator::State Cp1250Validator::validate(QString& input, int&) const
{
    return text::FirstUnencodable(input) < 0 ? Acceptable : Invalid;
}
