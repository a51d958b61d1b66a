#include "TStringField.h"

#include "TTable.h"

#include <stdexcept>

TStringField::TStringField(TTable& table, std::string fieldName, int size, TFieldKind kind)
    : table_(&table), fieldName_(std::move(fieldName)), size_(size), kind_(kind), index_(table.AddField(this))
{
}

TStringField::~TStringField()
{
    if (table_)
        table_->RemoveField(this);
}

std::string_view TStringField::AsString() const
{
    return table_ ? table_->ReadField(*this) : std::string_view();
}

void TStringField::SetAsString(std::string_view value)
{
    if (!table_)
        throw std::logic_error("Field '" + fieldName_ + "' has no table");
    table_->WriteField(*this, value);
}
