#include "TStringField.h"

#include "TTable.h"

TStringField::TStringField(TTable& table, std::string fieldName, int size, TFieldKind kind)
    : table_(table), fieldName_(std::move(fieldName)), size_(size), kind_(kind), index_(table.AddField(this))
{
}

std::string_view TStringField::AsString() const
{
    return table_.ReadField(*this);
}

void TStringField::SetAsString(std::string_view value)
{
    table_.WriteField(*this, value);
}
