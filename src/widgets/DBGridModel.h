#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <string>
#include <vector>

class TTable;

// The records that a table holds for its views, as a snapshot taken on every notice from
// the table: rows are the held records in table order, columns the grid's fields. The
// vertical header data of the current row is true under Qt::UserRole.
class TDBGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Column
    {
        std::string fieldName;
        QString title;
    };

    explicit TDBGridModel(QObject* parent = nullptr);

    void AddColumn(Column column);
    const Column& ColumnAt(int column) const { return columns_[static_cast<std::size_t>(column)]; }

    // Takes the held records of `table` (nothing when it is null or closed). The table may
    // throw while it reads them; what was read so far stays.
    void Refresh(TTable* table);
    int CurrentRow() const { return currentRow_; } // -1 without records

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void SetRowCount(int rows);

    std::vector<Column> columns_;
    std::vector<QStringList> rows_; // one text per column
    int currentRow_ = -1;
};
