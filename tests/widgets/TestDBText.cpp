#include "IdiomTable.h"
#include "widgets/TDBText.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include <memory>

class TestDBText : public QObject
{
    Q_OBJECT

    std::unique_ptr<IdiomTable> data_;
    std::unique_ptr<QWidget> panel_;
    TDBText* idiomText_ = nullptr;
    TDBText* opisText_ = nullptr;

    void Bind(const std::vector<fixtures::Record>& records)
    {
        data_ = std::make_unique<IdiomTable>(records);
        panel_ = std::make_unique<QWidget>();
        panel_->resize(120, 40);
        idiomText_ = new TDBText(&data_->source, schema::kIdiom.name, panel_.get());
        opisText_ = new TDBText(&data_->source, schema::kOpis.name, panel_.get());
        opisText_->move(0, 20);
        panel_->show();
    }

    // Drags the mouse over the label from `from` to `to` pixels of its text's start.
    static void Drag(TDBText* label, int from, int to)
    {
        const int y = label->height() / 2;
        QTest::mousePress(label, Qt::LeftButton, {}, {from, y});
        QTest::mouseMove(label, {to, y});
        QTest::mouseRelease(label, Qt::LeftButton, {}, {to, y});
    }

private slots:
    void cleanup()
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        panel_.reset();
        data_.reset();
    }

    // The window's labels outlive its table and data source; going, the data source unbinds them.
    void dataSourceMayGoFirst()
    {
        Bind({{"Kot w worku", "Co\x9C nieznanego"}});
        data_->table.Open();
        data_.reset();
        QCOMPARE(idiomText_->DataSource(), nullptr);
        idiomText_->SetDataSource(nullptr);
        panel_.reset();
    }

    void emptyWhileClosedThenFollowsTheCurrentRecord()
    {
        Bind({{"Kot w worku", "Co\x9C nieznanego"}, {"Ani be, ani me", "Nic"}});
        QVERIFY(idiomText_->text().isEmpty());
        QVERIFY(opisText_->text().isEmpty());

        data_->table.Open();
        QCOMPARE(idiomText_->text(), QStringLiteral("Kot w worku"));
        QCOMPARE(opisText_->text(), QStringLiteral("Coś nieznanego"));

        data_->table.Next();
        QCOMPARE(idiomText_->text(), QStringLiteral("Ani be, ani me"));
        QCOMPARE(opisText_->text(), QStringLiteral("Nic"));

        data_->Search("Kot");
        QCOMPARE(idiomText_->text(), QStringLiteral("Ani be, ani me"));

        data_->Search("A");
        QCOMPARE(idiomText_->text(), QStringLiteral("Kot w worku"));
    }

    void emptyWithoutACurrentRecord()
    {
        Bind({{"Kot w worku", "Co\x9C nieznanego"}});
        data_->table.Open();
        data_->Search("Kot");
        QVERIFY(data_->table.IsEmpty());
        QVERIFY(idiomText_->text().isEmpty());
        QVERIFY(opisText_->text().isEmpty());
    }

    void mouseSelectsWithoutTakingTheFocus()
    {
        Bind({{"Kot w worku", "Co\x9C nieznanego"}});
        data_->table.Open();
        QVERIFY(QTest::qWaitForWindowExposed(panel_.get()));
        const QFontMetrics metrics = idiomText_->fontMetrics();
        Drag(idiomText_, 0, metrics.horizontalAdvance(QStringLiteral("Kot")) + 1);
        QCOMPARE(idiomText_->selectedText(), QStringLiteral("Kot"));
        QVERIFY(!idiomText_->hasFocus());
        QCOMPARE(idiomText_->focusPolicy(), Qt::NoFocus);
    }

    void contextMenuCopiesTheSelectionOrElseTheWholeText_data()
    {
        QTest::addColumn<bool>("select");
        QTest::addColumn<QString>("copied");
        QTest::newRow("selection") << true << "Co";
        QTest::newRow("whole text") << false << "Coś nieznanego";
    }

    void contextMenuCopiesTheSelectionOrElseTheWholeText()
    {
        QFETCH(bool, select);
        QFETCH(QString, copied);
        Bind({{"Kot w worku", "Co\x9C nieznanego"}});
        data_->table.Open();
        QVERIFY(QTest::qWaitForWindowExposed(panel_.get()));
        if (select)
            Drag(opisText_, 0, opisText_->fontMetrics().horizontalAdvance(QStringLiteral("Co")) + 1);
        const QPoint at(2, opisText_->height() / 2);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, opisText_->mapToGlobal(at));
        QApplication::sendEvent(opisText_, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("Kopiuj"));
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), copied);
    }

    void showsAmpersandAndLongTextWhole()
    {
        const std::string longMeaning(100, 'm');
        Bind({{"Raz & dwa", longMeaning}});
        data_->table.Open();
        QCOMPARE(idiomText_->text(), QStringLiteral("Raz & dwa"));
        // The width is that of the whole text, "&" included: no accelerator, no ellipsis.
        QVERIFY(idiomText_->width() >=
                idiomText_->fontMetrics().horizontalAdvance(QStringLiteral("Raz & dwa")));
        QCOMPARE(opisText_->text(), QString(100, QLatin1Char('m')));
        QVERIFY(opisText_->width() >= opisText_->fontMetrics().horizontalAdvance(opisText_->text()));
        QVERIFY(opisText_->width() > panel_->width());
    }
};

QTEST_MAIN(TestDBText)
#include "TestDBText.moc"
