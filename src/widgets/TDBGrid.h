#pragma once

#include <QTableView>

#include "data/TDataLink.h"

#include <string>
#include <vector>

class TDBGridModel;
class TTable;

// A read-only grid over the records of a data source's table: a title row, an indicator
// column with an arrow on the current record, one column per added field.
//
// The grid asks the table for exactly as many records as fill its rows and moves the
// table's current record with the keys, the mouse wheel and clicks. Since the table never
// counts its records, the vertical scroll bar has three places only: top on the first
// record, bottom on the last, the middle elsewhere.
class TDBGrid : public QTableView
{
    Q_OBJECT
public:
    TDBGrid(TDataSource* source, const QFont& cellFont, const QFont& titleFont, QWidget* parent = nullptr);

    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source);

    // Appends a column for the field. The title defaults to the field's name; a width of 0
    // fits the field's size in characters of the cell font, and at least the title.
    void AddColumn(const std::string& fieldName, const QString& title = {}, int width = 0);

    // How many records fill the rows (at least one).
    int VisibleRowCount() const;

    // The current record's text in a column (in the order added), and the whole entry: its
    // columns' texts on one line, joined by " – ". Empty without a current record.
    QString CurrentText(int column) const;
    QString CurrentEntryText() const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

protected slots:
    void verticalScrollbarAction(int action) override;
    void verticalScrollbarValueChanged(int value) override;

private:
    // The moves the keys, the wheel and the scroll bar make, each written once.
    enum class RecordMove { First, PageUp, Prior, Next, PageDown, Last };

    struct AutoWidth
    {
        int column;
        int size; // characters
    };

    TTable* Table() const;
    bool Browsing() const; // the table is open
    void DataChanged();
    void ShowCurrent();
    void AnnounceCurrent();
    void SyncScrollBar();
    void UpdateRowCount();
    void UpdateRowHeight();
    void FitAutoColumns();
    void MoveRecord(RecordMove move);
    void MoveColumn(int visualColumn);
    void Tab(bool forward);
    void Wheel(int angleDelta);
    template <typename Action> void Navigate(Action action);
    void PickRowAt(const QPoint& position);
    bool CutOff(const QModelIndex& index) const;

    TDataLink link_{[this](TDataEvent) { DataChanged(); }};
    TDBGridModel* model_;
    std::vector<AutoWidth> autoWidths_;
    int currentColumn_ = 0; // logical
    int wheelDelta_ = 0;
};
