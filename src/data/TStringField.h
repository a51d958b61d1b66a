#pragma once

#include <string>
#include <string_view>

class TTable;

enum class TFieldKind { Data, Calculated };

// A text field of a table's current record. Stored fields give their whole stored text;
// a calculated field keeps the first Size bytes of what is written to it. A field joins its
// table's field list when made and leaves it when destroyed; should the table go first, the
// field reads as empty and refuses writes.
class TStringField
{
public:
    TStringField(TTable& table, std::string fieldName, int size, TFieldKind kind = TFieldKind::Data);
    ~TStringField();
    TStringField(const TStringField&) = delete;
    TStringField& operator=(const TStringField&) = delete;

    const std::string& FieldName() const { return fieldName_; }
    int Size() const { return size_; }
    bool Calculated() const { return kind_ == TFieldKind::Calculated; }
    int Index() const { return index_; }

    // The text of the table's active record (Windows-1250), valid until the table reads
    // another record into the same place.
    std::string_view AsString() const;
    void SetAsString(std::string_view value);

private:
    friend class TTable;
    void TableGone() { table_ = nullptr; }

    TTable* table_;
    std::string fieldName_;
    int size_;
    TFieldKind kind_;
    int index_;
};
