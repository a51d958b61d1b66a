#include "IdiomTable.h"
#include "widgets/TDBGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cstdlib>
#include <memory>

// A window with a line edit above the grid, so that Tab has somewhere else to go. The grid
// shows the idiom table's Idiom and Opis columns.
class TestDBGrid : public QObject
{
    Q_OBJECT

    std::unique_ptr<IdiomTable> data_;
    std::unique_ptr<QWidget> window_;
    TDBGrid* grid_ = nullptr;

    void Bind(int records, bool open = true) { Bind(IdiomTable::Numbered(records), open); }

    void Bind(const std::vector<fixtures::Record>& records, bool open = true)
    {
        data_ = std::make_unique<IdiomTable>(records);
        window_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window_.get());
        layout->addWidget(new QLineEdit(window_.get()));
        QFont cells = window_->font();
        cells.setPixelSize(15);
        QFont titles = window_->font();
        titles.setPixelSize(11);
        grid_ = new TDBGrid(&data_->source, cells, titles, window_.get());
        grid_->AddColumn(schema::kIdiom.name, {}, 249);
        grid_->AddColumn(schema::kOpis.name, QStringLiteral("Znaczenie"));
        layout->addWidget(grid_);
        window_->resize(500, 260);
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        grid_->setFocus();
        if (open)
            data_->table.Open();
    }

    std::string Current() const { return std::string(data_->idiom.AsString()); }
    int CurrentNumber() const { return std::stoi(Current().substr(6)); }
    QScrollBar* Bar() const { return grid_->verticalScrollBar(); }

    // What the grid shows: the idioms of its rows and the row that carries the arrow.
    QStringList Rows() const
    {
        QStringList rows;
        for (int row = 0; row < grid_->model()->rowCount(); ++row)
            rows << grid_->model()->index(row, 0).data().toString();
        return rows;
    }

    int ArrowRow() const
    {
        int arrow = -1;
        for (int row = 0; row < grid_->model()->rowCount(); ++row)
            if (grid_->model()->headerData(row, Qt::Vertical, Qt::UserRole).toBool())
                arrow = row;
        return arrow;
    }

    // Whether the indicator column shows something dark in the row's section.
    bool ArrowDrawnAt(int row) const
    {
        QHeaderView* header = grid_->verticalHeader();
        const QImage image = header->grab().toImage();
        const int top = header->sectionViewportPosition(row);
        for (int y = top; y < top + header->sectionSize(row); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 64)
                    return true;
        return false;
    }

    void VerifyArrowOnCurrent() const
    {
        QCOMPARE(ArrowRow(), data_->table.ActiveRecord());
        QCOMPARE(grid_->currentIndex().row(), data_->table.ActiveRecord());
        QCOMPARE(Rows().at(ArrowRow()), QString::fromStdString(Current()));
    }

    void Wheel(int delta)
    {
        const QPoint at = grid_->viewport()->rect().center();
        QWheelEvent event(at, grid_->viewport()->mapToGlobal(at), {}, {0, delta}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid_->viewport(), &event);
    }

    void ClickBar(QStyle::SubControl part)
    {
        QStyleOptionSlider option;
        option.initFrom(Bar());
        option.orientation = Qt::Vertical;
        option.minimum = Bar()->minimum();
        option.maximum = Bar()->maximum();
        option.sliderPosition = option.sliderValue = Bar()->value();
        option.pageStep = Bar()->pageStep();
        option.singleStep = Bar()->singleStep();
        const QRect rect = Bar()->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, Bar());
        QVERIFY(!rect.isEmpty());
        QTest::mouseClick(Bar(), Qt::LeftButton, {}, rect.center());
    }

    // Opens the grid's context menu as a right click on `row` does; the menu that pops up.
    QMenu* ContextMenuAt(int row)
    {
        const QPoint at = grid_->visualRect(grid_->model()->index(row, 0)).center();
        QTest::mouseClick(grid_->viewport(), Qt::RightButton, {}, at);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid_->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid_->viewport(), &event);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    static QStringList Captions(const QMenu* menu)
    {
        QStringList captions;
        for (const QAction* action : menu->actions())
            captions << action->text();
        return captions;
    }

    // The tooltip that resting the mouse on a cell shows; empty when none.
    QString ToolTipAt(int row, int column)
    {
        QToolTip::hideText();
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 10000))
            return QStringLiteral("(the last tooltip stays)");
        const QRect cell = grid_->visualRect(grid_->model()->index(row, column));
        const QPoint at(cell.left() + 5, cell.center().y());
        QHelpEvent event(QEvent::ToolTip, at, grid_->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid_->viewport(), &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

private slots:
    void cleanup()
    {
        QToolTip::hideText();
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        window_.reset();
        data_.reset();
    }

    void ctrlCCopiesTheCurrentEntryAsOneLine()
    {
        Bind({{"Kot w worku", "Co\x9C nieznanego"}, {"Ani be, ani me", "Nic"}}, false);
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::keyClick(grid_, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before")); // closed: nothing to copy
        data_->table.Open();
        QTest::keyClick(grid_, Qt::Key_Down);
        QTest::keyClick(grid_, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Ani be, ani me – Nic"));
        QTest::keyClick(grid_, Qt::Key_Up);
        QTest::keyClick(grid_, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Kot w worku – Coś nieznanego"));
    }

    void contextMenuCopiesTheClickedEntry_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("copied");
        QTest::newRow("Kopiuj idiom") << 0 << "idiom 2";
        QTest::newRow("Kopiuj znaczenie") << 1 << "meaning 2";
        QTest::newRow("Kopiuj wpis") << 2 << "idiom 2 – meaning 2";
    }

    void contextMenuCopiesTheClickedEntry()
    {
        QFETCH(int, item);
        QFETCH(QString, copied);
        Bind(5);
        QMenu* menu = ContextMenuAt(2);
        QVERIFY(menu);
        QCOMPARE(Captions(menu), (QStringList{"Kopiuj idiom", "Kopiuj znaczenie", "Kopiuj wpis"}));
        QCOMPARE(Current(), std::string("idiom 2")); // the right click picked the row
        for (int i = 0; i <= item; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), copied);
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }

    void contextMenuCopiesNothingWhileClosed()
    {
        Bind(5, false);
        QContextMenuEvent event(QContextMenuEvent::Keyboard, {}, grid_->viewport()->mapToGlobal(QPoint()));
        QApplication::sendEvent(grid_->viewport(), &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 3);
        for (const QAction* action : menu->actions())
            QVERIFY(!action->isEnabled());
    }

    void cutOffCellShowsItsWholeTextAsTooltip()
    {
        const std::string longIdiom = "Wiele " + std::string(50, 'W');
        const std::string longMeaning = "Znaczenie " + std::string(80, 'M');
        Bind({{"Kot", "Nic"}, {longIdiom, longMeaning}});
        QCOMPARE(ToolTipAt(0, 0), QString());
        QCOMPARE(ToolTipAt(0, 1), QString());
        QCOMPARE(ToolTipAt(1, 0), QString::fromStdString(longIdiom));
        // Cut off by the grid's right edge rather than by the column's width.
        QCOMPARE(ToolTipAt(1, 1), QString::fromStdString(longMeaning));
    }

    void closedTableShowsTheTitlesOnly()
    {
        Bind(5, false);
        QCOMPARE(grid_->model()->rowCount(), 0);
        QCOMPARE(grid_->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Idiom"));
        QCOMPARE(grid_->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Znaczenie"));
        QVERIFY(grid_->horizontalHeader()->isVisible());
        QVERIFY(!Bar()->isVisible());
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Tab, Qt::Key_End, Qt::Key_PageDown})
            QTest::keyClick(grid_, key);
        Wheel(-120);
        QVERIFY(grid_->hasFocus());
        QVERIFY(!data_->table.Active());
    }

    void columnsAreSizedAndScrollSideways()
    {
        Bind(5);
        QCOMPARE(grid_->columnWidth(0), 249);
        const QFontMetrics cells(grid_->font());
        QCOMPARE(grid_->columnWidth(1), 100 * cells.horizontalAdvance(QLatin1Char('0')) + 4);
        QVERIFY(grid_->horizontalScrollBar()->maximum() > 0);
        QVERIFY(grid_->horizontalHeader()->sectionsMovable());
        QCOMPARE(grid_->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
        QCOMPARE(grid_->editTriggers(), QAbstractItemView::NoEditTriggers);
    }

    void holdsExactlyTheRowsItShows()
    {
        Bind(50);
        const int rows = grid_->VisibleRowCount();
        QVERIFY(rows > 2);
        QCOMPARE(data_->table.RecordCount(), rows);
        QCOMPARE(Rows().size(), rows);
        QCOMPARE(Rows().first(), QStringLiteral("idiom 0"));
        QCOMPARE(grid_->model()->index(1, 1).data().toString(), QStringLiteral("meaning 1"));
        VerifyArrowOnCurrent();
        QTest::keyClick(grid_, Qt::Key_Down);
        QVERIFY(ArrowDrawnAt(1));
        QVERIFY(!ArrowDrawnAt(0));

        window_->resize(500, 400);
        QVERIFY(grid_->VisibleRowCount() > rows);
        QCOMPARE(data_->table.RecordCount(), grid_->VisibleRowCount());
        QCOMPARE(Rows().size(), grid_->VisibleRowCount());
        for (int row = 0; row < Rows().size(); ++row)
            QVERIFY(grid_->visualRect(grid_->model()->index(row, 0)).bottom() < grid_->viewport()->height());
    }

    // The current record's row is selected, for assistive tools, but only its current cell
    // is drawn in the highlight colour.
    void currentRowSelectedCurrentCellHighlighted()
    {
        Bind(5);
        QTest::keyClick(grid_, Qt::Key_Down);
        QCOMPARE(grid_->selectionModel()->selectedRows(), QModelIndexList{grid_->model()->index(1, 0)});
        const QColor highlight = grid_->palette().color(QPalette::Active, QPalette::Highlight);
        const QImage image = grid_->viewport()->grab().toImage();
        auto highlighted = [&](int row, int column) {
            const QRect cell = grid_->visualRect(grid_->model()->index(row, column));
            const QColor shown = image.pixelColor(cell.left() + 2, cell.center().y());
            // The style may shade the highlight a little.
            return std::abs(shown.red() - highlight.red()) + std::abs(shown.green() - highlight.green()) +
                       std::abs(shown.blue() - highlight.blue()) <
                   24;
        };
        QVERIFY(highlighted(1, 0));
        QVERIFY(!highlighted(1, 1));
        QVERIFY(!highlighted(0, 0));
    }

    void noMatchLeavesNoRows()
    {
        Bind(5);
        data_->Search("idiom");
        QVERIFY(Rows().isEmpty());
        QCOMPARE(ArrowRow(), -1);
        QCOMPARE(Bar()->value(), Bar()->minimum());
        data_->Search("x");
        QCOMPARE(Rows().size(), 5);
        VerifyArrowOnCurrent();
    }

    void keysMoveTheTable_data()
    {
        QTest::addColumn<QList<QKeyCombination>>("keys");
        QTest::addColumn<int>("current"); // -1 for one page down, -2 for the last record
        using K = QList<QKeyCombination>;
        QTest::newRow("Down") << K{Qt::Key_Down} << 1;
        QTest::newRow("Down Down Down Up") << K{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up} << 2;
        QTest::newRow("Up on the first") << K{Qt::Key_Up} << 0;
        QTest::newRow("PgDn") << K{Qt::Key_PageDown} << -1;
        QTest::newRow("PgDn PgDn PgUp") << K{Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp} << -1;
        QTest::newRow("Ctrl+End") << K{Qt::ControlModifier | Qt::Key_End} << -2;
        QTest::newRow("Ctrl+End Down") << K{Qt::ControlModifier | Qt::Key_End, Qt::Key_Down} << -2;
        QTest::newRow("Ctrl+End Ctrl+Home")
            << K{Qt::ControlModifier | Qt::Key_End, Qt::ControlModifier | Qt::Key_Home} << 0;
        QTest::newRow("Down, typing") << K{Qt::Key_Down, Qt::Key_I, Qt::Key_F2, Qt::Key_Delete} << 1;
        QTest::newRow("Down, Home End Left Right")
            << K{Qt::Key_Down, Qt::Key_End, Qt::Key_Home, Qt::Key_Right} << 1;
    }

    void keysMoveTheTable()
    {
        QFETCH(QList<QKeyCombination>, keys);
        QFETCH(int, current);
        Bind(50);
        if (current == -1)
            current = grid_->VisibleRowCount();
        if (current == -2)
            current = 49;
        for (QKeyCombination key : keys)
            QTest::keyClick(grid_, key.key(), key.keyboardModifiers());
        QCOMPARE(CurrentNumber(), current);
        VerifyArrowOnCurrent();
        QVERIFY(!grid_->findChild<QLineEdit*>()); // no cell editor
    }

    void homeEndAndTabMoveBetweenCells()
    {
        Bind(3);
        QTest::keyClick(grid_, Qt::Key_End);
        QCOMPARE(grid_->currentIndex().column(), 1);
        QTest::keyClick(grid_, Qt::Key_Home);
        QCOMPARE(grid_->currentIndex().column(), 0);

        QTest::keyClick(grid_, Qt::Key_Tab);
        QCOMPARE(grid_->currentIndex(), grid_->model()->index(0, 1));
        QTest::keyClick(grid_, Qt::Key_Tab);
        QCOMPARE(CurrentNumber(), 1);
        QCOMPARE(grid_->currentIndex().column(), 0);
        QTest::keyClick(grid_, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(CurrentNumber(), 0);
        QCOMPARE(grid_->currentIndex().column(), 1);

        // On the last cell of the last record Tab wraps to the first column and stays.
        QTest::keyClick(grid_, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(grid_->currentIndex().column(), 1);
        QTest::keyClick(grid_, Qt::Key_Tab);
        QCOMPARE(CurrentNumber(), 2);
        QCOMPARE(grid_->currentIndex().column(), 0);
        QVERIFY(grid_->hasFocus());
        VerifyArrowOnCurrent();
    }

    void tabFollowsTheColumnsAsMoved()
    {
        Bind(3);
        grid_->horizontalHeader()->moveSection(1, 0); // Znaczenie first
        QTest::keyClick(grid_, Qt::Key_Home);
        QCOMPARE(grid_->currentIndex().column(), 1);
        QTest::keyClick(grid_, Qt::Key_Tab);
        QCOMPARE(grid_->currentIndex().column(), 0);
        QCOMPARE(CurrentNumber(), 0);
        QTest::keyClick(grid_, Qt::Key_Tab);
        QCOMPARE(grid_->currentIndex().column(), 1);
        QCOMPARE(CurrentNumber(), 1);
    }

    void wheelAndClicksMoveTheTable()
    {
        Bind(50);
        Wheel(-120);
        QCOMPARE(CurrentNumber(), 1);
        Wheel(-360);
        QCOMPARE(CurrentNumber(), 4);
        Wheel(60);
        Wheel(60);
        QCOMPARE(CurrentNumber(), 3);
        VerifyArrowOnCurrent();

        const QModelIndex third = grid_->model()->index(2, 1);
        const QString idiom = grid_->model()->index(2, 0).data().toString();
        QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, grid_->visualRect(third).center());
        QCOMPARE(QString::fromStdString(Current()), idiom);
        QCOMPARE(grid_->currentIndex().column(), 1);
        VerifyArrowOnCurrent();
    }

    void scrollBarHasThreePlaces()
    {
        Bind(50);
        const int page = grid_->VisibleRowCount();
        QVERIFY(Bar()->isVisible());
        QCOMPARE(Bar()->value(), Bar()->minimum());

        ClickBar(QStyle::SC_ScrollBarAddLine);
        QCOMPARE(CurrentNumber(), 1);
        const int middle = Bar()->value();
        QVERIFY(middle > Bar()->minimum() && middle < Bar()->maximum());

        ClickBar(QStyle::SC_ScrollBarAddPage);
        QCOMPARE(CurrentNumber(), 1 + page);
        QCOMPARE(Bar()->value(), middle);
        ClickBar(QStyle::SC_ScrollBarSubPage);
        QCOMPARE(CurrentNumber(), 1);
        ClickBar(QStyle::SC_ScrollBarSubLine);
        QCOMPARE(CurrentNumber(), 0);

        // Drops: at the bottom, then between the middle and the top, then at the top.
        const auto drop = [this](int position) {
            Bar()->setSliderDown(true);
            Bar()->setSliderPosition(position);
            Bar()->setSliderDown(false);
        };
        drop(Bar()->maximum());
        QCOMPARE(CurrentNumber(), 49);
        QCOMPARE(Bar()->value(), Bar()->maximum());
        QCOMPARE(grid_->rowViewportPosition(0), 0); // the bar scrolls no rows out of sight
        drop((middle + Bar()->minimum() + 1) / 2);
        QCOMPARE(CurrentNumber(), 49 - page);
        QCOMPARE(Bar()->value(), middle);
        drop((middle + Bar()->maximum() + 1) / 2);
        QCOMPARE(CurrentNumber(), 49);
        drop(Bar()->minimum());
        QCOMPARE(CurrentNumber(), 0);
        VerifyArrowOnCurrent();
    }
};

QTEST_MAIN(TestDBGrid)
#include "TestDBGrid.moc"
