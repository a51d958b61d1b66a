#include "widgets/TRadioGroup.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

class TestRadioGroup : public QObject
{
    Q_OBJECT

    std::unique_ptr<TRadioGroup> group_;
    QList<QRadioButton*> options_;
    int clicks_ = 0;

private slots:
    void init()
    {
        clicks_ = 0;
        group_ = std::make_unique<TRadioGroup>(
            QStringLiteral("Idiom zawiera"),
            QStringList{QStringLiteral("określoną frazę"), QStringLiteral("podane wyrazy")});
        connect(group_.get(), &TRadioGroup::OptionChosen, this, [this](QObject* sender) {
            QCOMPARE(sender, group_.get());
            ++clicks_;
        });
        group_->SetItemIndex(1);
        options_ = group_->findChildren<QRadioButton*>();
        QCOMPARE(options_.size(), 2);
        group_->show();
        QVERIFY(QTest::qWaitForWindowActive(group_.get()));
    }

    void cleanup() { group_.reset(); }

    void settingTheIndexRaisesNothing()
    {
        QCOMPARE(group_->ItemIndex(), 1);
        group_->SetItemIndex(0);
        QVERIFY(options_[0]->isChecked());
        group_->SetItemIndex(-1);
        QCOMPARE(group_->ItemIndex(), -1);
        QVERIFY(!options_[0]->isChecked() && !options_[1]->isChecked());
        group_->SetItemIndex(1);
        QCOMPARE(group_->ItemIndex(), 1);
        QCOMPARE(clicks_, 0);
    }

    void mouseClicksThatChangeTheSelection()
    {
        QTest::mouseClick(options_[1], Qt::LeftButton);
        QCOMPARE(clicks_, 0);
        QTest::mouseClick(options_[0], Qt::LeftButton);
        QCOMPARE(group_->ItemIndex(), 0);
        QCOMPARE(clicks_, 1);
        QTest::mouseClick(options_[0], Qt::LeftButton);
        QCOMPARE(clicks_, 1);

        group_->SetItemIndex(-1);
        QTest::mouseClick(options_[1], Qt::LeftButton);
        QCOMPARE(group_->ItemIndex(), 1);
        QCOMPARE(clicks_, 2);
    }

    void arrowKeysMoveTheSelection()
    {
        options_[1]->setFocus();
        QTest::keyClick(options_[1], Qt::Key_Up);
        QCOMPARE(group_->ItemIndex(), 0);
        QVERIFY(options_[0]->hasFocus());
        QCOMPARE(clicks_, 1);
        QTest::keyClick(options_[0], Qt::Key_Down);
        QCOMPARE(group_->ItemIndex(), 1);
        QCOMPARE(clicks_, 2);
        QTest::keyClick(options_[1], Qt::Key_Space);
        QCOMPARE(clicks_, 2);
    }

    void tabStopsAtTheSelectedOptionOnly_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("as set") << 1 << false;
        QTest::newRow("set to the other") << 0 << false;
        QTest::newRow("chosen with an arrow key") << 0 << true;
        QTest::newRow("none selected: the first") << -1 << false;
    }

    void tabStopsAtTheSelectedOptionOnly()
    {
        QFETCH(int, selected);
        QFETCH(bool, byKeyboard);
        // Two buttons around the group, to tab from and to.
        QWidget window;
        auto* before = new QPushButton(QStringLiteral("before"), &window);
        group_->setParent(&window);
        auto* after = new QPushButton(QStringLiteral("after"), &window);
        auto* column = new QVBoxLayout(&window);
        for (QWidget* w : {static_cast<QWidget*>(before), static_cast<QWidget*>(group_.get()),
                           static_cast<QWidget*>(after)})
            column->addWidget(w);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        if (byKeyboard) {
            options_[1]->setFocus();
            QTest::keyClick(options_[1], Qt::Key_Up);
        } else {
            group_->SetItemIndex(selected);
        }
        QCOMPARE(group_->ItemIndex(), selected);
        QRadioButton* stop = options_[std::max(selected, 0)];

        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), stop);
        QTest::keyClick(stop, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), after);
        QTest::keyClick(after, Qt::Key_Backtab);
        QTRY_COMPARE(QApplication::focusWidget(), stop);
        QTest::keyClick(stop, Qt::Key_Backtab);
        QTRY_COMPARE(QApplication::focusWidget(), before);
        group_->setParent(nullptr);
    }

    void screenReaderToggleChangesTheSelection()
    {
        QAccessibleInterface* option = QAccessible::queryAccessibleInterface(options_[0]);
        QVERIFY(option->actionInterface());
        option->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(group_->ItemIndex(), 0);
        QCOMPARE(clicks_, 1);
    }
};

QTEST_MAIN(TestRadioGroup)
#include "TestRadioGroup.moc"
