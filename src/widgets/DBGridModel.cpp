#include "DBGridModel.h"

#include "data/TTable.h"
#include "text/QtCp1250.h"

TDBGridModel::TDBGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void TDBGridModel::AddColumn(Column column)
{
    const int at = columnCount();
    beginInsertColumns({}, at, at);
    columns_.push_back(std::move(column));
    for (QStringList& row : rows_)
        row.append(QString());
    endInsertColumns();
}

void TDBGridModel::Refresh(TTable* table)
{
    const bool open = table && table->Active();
    const int rows = open ? table->RecordCount() : 0;
    // Rows are inserted and removed rather than reset, so that the header keeps the
    // widths and order the user gave the columns.
    SetRowCount(rows);
    currentRow_ = rows > 0 ? table->ActiveRecord() : -1;
    for (int row = 0; row < rows; ++row) {
        QStringList& texts = rows_[static_cast<std::size_t>(row)];
        for (int column = 0; column < columnCount(); ++column) {
            const TStringField* field = table->FindField(ColumnAt(column).fieldName);
            texts[column] = field ? text::ToUnicode(table->FieldText(row, *field)) : QString();
        }
    }
    if (rows > 0)
        emit dataChanged(index(0, 0), index(rows - 1, columnCount() - 1), {Qt::DisplayRole});
    emit headerDataChanged(Qt::Vertical, 0, std::max(rows - 1, 0));
}

void TDBGridModel::SetRowCount(int rows)
{
    const int had = rowCount();
    if (rows > had) {
        beginInsertRows({}, had, rows - 1);
        rows_.resize(static_cast<std::size_t>(rows), QStringList(QList<QString>(columnCount())));
        endInsertRows();
    } else if (rows < had) {
        beginRemoveRows({}, rows, had - 1);
        rows_.resize(static_cast<std::size_t>(rows));
        endRemoveRows();
    }
}

int TDBGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TDBGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant TDBGridModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return rows_[static_cast<std::size_t>(index.row())][index.column()];
}

QVariant TDBGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
        return ColumnAt(section).title;
    if (orientation == Qt::Vertical && role == Qt::UserRole)
        return section == currentRow_;
    return {};
}

Qt::ItemFlags TDBGridModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
