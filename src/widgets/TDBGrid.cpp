#include "TDBGrid.h"

#include "DBGridModel.h"
#include "IndicatorHeader.h"
#include "data/ErrorReport.h"
#include "data/TDataSource.h"
#include "data/TTable.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

namespace {

// The vertical scroll bar's places.
constexpr int kBarTop = 0;
constexpr int kBarPageUp = 1;
constexpr int kBarMiddle = 2;
constexpr int kBarPageDown = 3;
constexpr int kBarBottom = 4;

constexpr int kWheelStep = 120;

// The selection spans the current record's row, so that assistive tools read that row as
// the selected one. On screen only the current cell is highlighted: the delegate draws the
// other cells plain, and the style leaves the row behind them unfilled.
class CurrentCellDelegate : public QStyledItemDelegate
{
public:
    explicit CurrentCellDelegate(QAbstractItemView* view) : QStyledItemDelegate(view), view_(view) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index != view_->currentIndex())
            option->state &= ~QStyle::State_Selected;
    }

private:
    QAbstractItemView* view_;
};

class CellHighlightStyle : public QProxyStyle
{
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
        if (element == PE_PanelItemViewRow && item && (item->state & State_Selected)) {
            QStyleOptionViewItem plain(*item);
            plain.state &= ~State_Selected;
            QProxyStyle::drawPrimitive(element, &plain, painter, widget);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

} // namespace

TDBGrid::TDBGrid(TDataSource* source, const QFont& cellFont, const QFont& titleFont, QWidget* parent)
    : QTableView(parent), model_(new TDBGridModel(this))
{
    setVerticalHeader(new TIndicatorHeader(this));
    setModel(model_);
    setItemDelegate(new CurrentCellDelegate(this));
    auto* style = new CellHighlightStyle;
    style->setParent(this);
    setStyle(style);
    setFont(cellFont);
    horizontalHeader()->setFont(titleFont);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    // A title centred in a column wider than the grid would be out of sight.
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(false);
    setShowGrid(true);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectRows);
    setTabKeyNavigation(false);
    setHorizontalScrollMode(ScrollPerPixel);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setFocusPolicy(Qt::StrongFocus);
    verticalScrollBar()->setTracking(false); // a drag acts once, where the thumb is dropped
    verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu); // its entries assume a proportional bar
    verticalScrollBar()->installEventFilter(this);
    UpdateRowHeight();
    SetDataSource(source);
}

void TDBGrid::SetDataSource(TDataSource* source)
{
    link_.SetDataSource(source, VisibleRowCount());
    FitAutoColumns();
    DataChanged();
}

void TDBGrid::AddColumn(const std::string& fieldName, const QString& title, int width)
{
    model_->AddColumn({fieldName, title.isEmpty() ? QString::fromStdString(fieldName) : title});
    const int column = model_->columnCount() - 1;
    if (width > 0) {
        setColumnWidth(column, width);
    } else {
        const TTable* table = Table();
        const TStringField* field = table ? table->FindField(fieldName) : nullptr;
        autoWidths_.push_back({column, field ? field->Size() : 0});
        FitAutoColumns();
    }
    DataChanged();
}

int TDBGrid::VisibleRowCount() const
{
    const int rowHeight = std::max(verticalHeader()->defaultSectionSize(), 1);
    return std::max(viewport()->height() / rowHeight, 1);
}

QString TDBGrid::CurrentText(int column) const
{
    const int row = model_->CurrentRow();
    return row >= 0 ? model_->index(row, column).data().toString() : QString();
}

QString TDBGrid::CurrentEntryText() const
{
    if (model_->CurrentRow() < 0)
        return {};
    QStringList texts;
    for (int column = 0; column < model_->columnCount(); ++column)
        texts << CurrentText(column);
    return texts.join(QStringLiteral(" – "));
}

TTable* TDBGrid::Table() const
{
    return link_.DataSet();
}

bool TDBGrid::Browsing() const
{
    const TTable* table = Table();
    return table && table->Active();
}

void TDBGrid::DataChanged()
{
    try {
        model_->Refresh(Table());
    } catch (...) {
        ReportCurrentException();
    }
    ShowCurrent();
    SyncScrollBar();
    verticalHeader()->viewport()->update();
    viewport()->update();
}

void TDBGrid::ShowCurrent()
{
    const int row = model_->CurrentRow();
    currentColumn_ = std::clamp(currentColumn_, 0, std::max(model_->columnCount() - 1, 0));
    const QModelIndex current = row >= 0 ? model_->index(row, currentColumn_) : QModelIndex();
    if (current.isValid())
        selectionModel()->setCurrentIndex(current,
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        selectionModel()->clear();
    AnnounceCurrent();
}

// Assistive tools follow the current cell. The view itself tells them only when the index
// changes, but here the records also scroll under a row that stays current.
void TDBGrid::AnnounceCurrent()
{
    const QModelIndex current = currentIndex();
    if (!QAccessible::isActive() || !current.isValid() || !hasFocus())
        return;
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(this);
    QAccessibleTableInterface* table = grid ? grid->tableInterface() : nullptr;
    QAccessibleInterface* cell = table ? table->cellAt(current.row(), current.column()) : nullptr;
    if (!cell)
        return;
    QAccessibleEvent event(cell, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void TDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Skips the table view's own announcement: AnnounceCurrent makes it, once.
    QAbstractItemView::currentChanged(current, previous);
}

// Where the table stands, as one of the bar's three places; no bar while the table is
// closed. Moving the bar here scrolls nothing (see scrollContentsBy).
void TDBGrid::SyncScrollBar()
{
    TTable* table = Table();
    setVerticalScrollBarPolicy(Browsing() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    if (!Browsing())
        return;
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(kBarTop, kBarBottom);
    bar->setPageStep(1);
    int place = kBarMiddle;
    if (table->IsEmpty() || table->AtFirstRecord())
        place = kBarTop;
    else if (table->AtLastRecord())
        place = kBarBottom;
    bar->setValue(place);
    bar->setSliderPosition(place);
}

void TDBGrid::UpdateRowCount()
{
    link_.SetRows(VisibleRowCount());
}

void TDBGrid::UpdateRowHeight()
{
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 3);
}

void TDBGrid::FitAutoColumns()
{
    const QFontMetrics cells = fontMetrics();
    const QFontMetrics titles(horizontalHeader()->font());
    for (const AutoWidth& column : autoWidths_) {
        const int fitted = column.size * cells.horizontalAdvance(QLatin1Char('0')) + 4;
        const int title = titles.horizontalAdvance(model_->ColumnAt(column.column).title) + 4;
        setColumnWidth(column.column, std::max(fitted, title));
    }
}

template <typename Action> void TDBGrid::Navigate(Action action)
{
    TTable* table = Table();
    if (!table || !table->Active())
        return;
    try {
        action(*table);
    } catch (...) {
        ReportCurrentException();
    }
    // A table that stays put sends no notice, but a clicked or dragged bar must go back.
    SyncScrollBar();
}

void TDBGrid::MoveRecord(RecordMove move)
{
    const int page = VisibleRowCount();
    Navigate([move, page](TTable& table) {
        switch (move) {
        case RecordMove::First:
            table.First();
            break;
        case RecordMove::PageUp:
            table.MoveBy(-page);
            break;
        case RecordMove::Prior:
            table.Prior();
            break;
        case RecordMove::Next:
            table.Next();
            break;
        case RecordMove::PageDown:
            table.MoveBy(page);
            break;
        case RecordMove::Last:
            table.Last();
            break;
        }
    });
}

void TDBGrid::MoveColumn(int visualColumn)
{
    const int count = model_->columnCount();
    if (count == 0)
        return;
    currentColumn_ = horizontalHeader()->logicalIndex(std::clamp(visualColumn, 0, count - 1));
    ShowCurrent();
}

void TDBGrid::Tab(bool forward)
{
    const int count = model_->columnCount();
    if (!Browsing() || count == 0)
        return;
    int visual = horizontalHeader()->visualIndex(currentColumn_) + (forward ? 1 : -1);
    if (visual >= count) {
        MoveRecord(RecordMove::Next);
        visual = 0;
    } else if (visual < 0) {
        MoveRecord(RecordMove::Prior);
        visual = count - 1;
    }
    MoveColumn(visual);
}

void TDBGrid::Wheel(int angleDelta)
{
    wheelDelta_ += angleDelta;
    while (wheelDelta_ >= kWheelStep) {
        wheelDelta_ -= kWheelStep;
        MoveRecord(RecordMove::Prior);
    }
    while (wheelDelta_ <= -kWheelStep) {
        wheelDelta_ += kWheelStep;
        MoveRecord(RecordMove::Next);
    }
}

bool TDBGrid::event(QEvent* event)
{
    // Tab and Shift+Tab never take the focus out of the grid.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            Tab(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
            event->accept();
            return true;
        }
    }
    return QTableView::event(event);
}

void TDBGrid::keyPressEvent(QKeyEvent* event)
{
    if (!Browsing()) {
        event->ignore();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        if (model_->CurrentRow() >= 0)
            QGuiApplication::clipboard()->setText(CurrentEntryText());
        event->accept();
        return;
    }
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Up:
        MoveRecord(RecordMove::Prior);
        break;
    case Qt::Key_Down:
        MoveRecord(RecordMove::Next);
        break;
    case Qt::Key_PageUp:
        MoveRecord(RecordMove::PageUp);
        break;
    case Qt::Key_PageDown:
        MoveRecord(RecordMove::PageDown);
        break;
    case Qt::Key_Home:
        if (ctrl)
            MoveRecord(RecordMove::First);
        else
            MoveColumn(0);
        break;
    case Qt::Key_End:
        if (ctrl)
            MoveRecord(RecordMove::Last);
        else
            MoveColumn(model_->columnCount() - 1);
        break;
    case Qt::Key_Left:
        MoveColumn(horizontalHeader()->visualIndex(currentColumn_) - 1);
        break;
    case Qt::Key_Right:
        MoveColumn(horizontalHeader()->visualIndex(currentColumn_) + 1);
        break;
    default:
        // Nothing edits, and typing must not jump to a row the table does not stand on.
        event->ignore();
        return;
    }
    event->accept();
}

void TDBGrid::wheelEvent(QWheelEvent* event)
{
    if (event->angleDelta().y() == 0) {
        QTableView::wheelEvent(event);
        return;
    }
    Wheel(event->angleDelta().y());
    event->accept();
}

// The right button picks the record too, so that the context menu copies the one clicked.
void TDBGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        PickRowAt(event->position().toPoint());
}

void TDBGrid::PickRowAt(const QPoint& position)
{
    const QModelIndex index = indexAt(position);
    if (!index.isValid())
        return;
    currentColumn_ = index.column();
    const int distance = index.row() - model_->CurrentRow();
    if (distance != 0)
        Navigate([distance](TTable& table) { table.MoveBy(distance); });
    ShowCurrent();
}

// The mouse only picks the current record: no dragging out selections, no editing.
void TDBGrid::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

void TDBGrid::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void TDBGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

void TDBGrid::contextMenuEvent(QContextMenuEvent* event)
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool current = model_->CurrentRow() >= 0;
    auto addCopy = [&](const QString& caption, const QString& text) {
        QAction* copy = menu->addAction(caption);
        copy->setEnabled(current);
        connect(copy, &QAction::triggered, this, [text] { QGuiApplication::clipboard()->setText(text); });
    };
    for (int column = 0; column < model_->columnCount(); ++column)
        addCopy(QStringLiteral("Kopiuj ") + model_->ColumnAt(column).title.toLower(), CurrentText(column));
    addCopy(QStringLiteral("Kopiuj wpis"), CurrentEntryText());
    QPoint at = event->globalPos();
    if (event->reason() != QContextMenuEvent::Mouse && currentIndex().isValid())
        at = viewport()->mapToGlobal(visualRect(currentIndex()).bottomLeft());
    menu->popup(at);
    event->accept();
}

// The whole text of a cell that the column's width or the grid's edge cuts off.
bool TDBGrid::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        if (index.isValid() && CutOff(index))
            QToolTip::showText(help->globalPos(), index.data().toString(), viewport(), visualRect(index));
        else
            QToolTip::hideText();
        return true;
    }
    return QTableView::viewportEvent(event);
}

bool TDBGrid::CutOff(const QModelIndex& index) const
{
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int needed = fontMetrics().horizontalAdvance(index.data().toString()) + 2 * margin;
    return needed > visualRect(index).intersected(viewport()->rect()).width();
}

void TDBGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    UpdateRowCount();
}

void TDBGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        UpdateRowHeight();
        FitAutoColumns();
        UpdateRowCount();
    }
}

bool TDBGrid::eventFilter(QObject* watched, QEvent* event)
{
    // The wheel over the scroll bar moves record by record, as over the cells.
    if (watched == verticalScrollBar() && event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

// The rows always fill the view from the top; only sideways scrolling moves the cells.
void TDBGrid::scrollContentsBy(int dx, int)
{
    QTableView::scrollContentsBy(dx, 0);
}

void TDBGrid::updateGeometries()
{
    // The view sets the bar for its own row scrolling; keep its offset at the first row and
    // put back the three places afterwards.
    verticalScrollBar()->setValue(0);
    QTableView::updateGeometries();
    SyncScrollBar();
}

void TDBGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    QTableView::scrollTo(index, hint);
    SyncScrollBar();
}

void TDBGrid::verticalScrollbarAction(int action)
{
    const QScrollBar* bar = verticalScrollBar();
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        MoveRecord(RecordMove::Next);
        break;
    case QAbstractSlider::SliderSingleStepSub:
        MoveRecord(RecordMove::Prior);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        MoveRecord(RecordMove::PageDown);
        break;
    case QAbstractSlider::SliderPageStepSub:
        MoveRecord(RecordMove::PageUp);
        break;
    case QAbstractSlider::SliderToMinimum:
        MoveRecord(RecordMove::First);
        break;
    case QAbstractSlider::SliderToMaximum:
        MoveRecord(RecordMove::Last);
        break;
    case QAbstractSlider::SliderMove:
        if (bar->isSliderDown())
            return; // still dragging
        switch (bar->sliderPosition()) {
        case kBarTop:
            MoveRecord(RecordMove::First);
            break;
        case kBarPageUp:
            MoveRecord(RecordMove::PageUp);
            break;
        case kBarPageDown:
            MoveRecord(RecordMove::PageDown);
            break;
        case kBarBottom:
            MoveRecord(RecordMove::Last);
            break;
        default:
            SyncScrollBar();
        }
        break;
    default:
        break;
    }
}

void TDBGrid::verticalScrollbarValueChanged(int) {}
