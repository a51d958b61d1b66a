#include "Typing.h"
#include "widgets/TComboEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

// The search box inside a dialog whose default button would catch an Enter that the box let
// through, beside a second edit that can hold the focus.
class TestComboEdit : public QObject
{
    Q_OBJECT

    std::unique_ptr<QDialog> window_;
    TComboEdit* edit_ = nullptr;
    QLineEdit* other_ = nullptr;
    QPushButton* defaultButton_ = nullptr;
    QStringList events_;
    int defaultClicks_ = 0;

private slots:
    void init()
    {
        window_ = std::make_unique<QDialog>();
        auto* layout = new QVBoxLayout(window_.get());
        edit_ = new TComboEdit(window_.get());
        other_ = new QLineEdit(window_.get());
        defaultButton_ = new QPushButton(QStringLiteral("OK"), window_.get());
        defaultButton_->setDefault(true);
        layout->addWidget(edit_);
        layout->addWidget(other_);
        layout->addWidget(defaultButton_);
        events_.clear();
        defaultClicks_ = 0;
        connect(defaultButton_, &QPushButton::clicked, this, [this] { ++defaultClicks_; });
        edit_->OnKeyDown = [this](QObject* sender, int& key, Qt::KeyboardModifiers shift) {
            QCOMPARE(sender, edit_);
            if (key == 16 || key == 17 || key == 18) // QTest presses the modifiers too
                return;
            events_ << QStringLiteral("key %1 %2 [%3]").arg(key).arg(shift.toInt()).arg(edit_->text());
        };
        edit_->OnButtonClick = [this](QObject* sender) {
            QCOMPARE(sender, edit_);
            events_ << QStringLiteral("button focus=%1").arg(edit_->hasFocus());
            edit_->SetCp1250Text({});
        };
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        edit_->setFocus();
    }

    void cleanup() { window_.reset(); }

    void enterInsertsNothingAndGoesNoFurther_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Enter") << Qt::Key_Return << Qt::KeyboardModifiers();
        QTest::newRow("Shift+Enter") << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::newRow("Ctrl+Enter") << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("Alt+Enter") << Qt::Key_Return << Qt::KeyboardModifiers(Qt::AltModifier);
        QTest::newRow("keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
    }

    void enterInsertsNothingAndGoesNoFurther()
    {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        edit_->SetCp1250Text("kot");
        QTest::keyClick(edit_, key, modifiers);
        const int shift = (modifiers & ~Qt::KeypadModifier).toInt();
        QCOMPARE(events_, QStringList{QStringLiteral("key 13 %1 [kot]").arg(shift)});
        QCOMPARE(edit_->text(), QStringLiteral("kot"));
        QCOMPARE(defaultClicks_, 0);
    }

    void keyDownComesBeforeTheEditAndMayDropTheKey()
    {
        QTest::keyClick(edit_, Qt::Key_A);
        QCOMPARE(events_, QStringList{QStringLiteral("key 65 0 []")});
        QCOMPARE(edit_->text(), QStringLiteral("a"));

        edit_->OnKeyDown = [](QObject*, int& key, Qt::KeyboardModifiers) { key = 0; };
        QTest::keyClick(edit_, Qt::Key_B);
        QTest::keyClick(edit_, Qt::Key_Backspace);
        QCOMPARE(edit_->text(), QStringLiteral("a"));
    }

    void altDownClicksTheButtonAfterKeyDown_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("clicks");
        QTest::newRow("Alt") << Qt::KeyboardModifiers(Qt::AltModifier) << true;
        QTest::newRow("Down") << Qt::KeyboardModifiers() << false;
        QTest::newRow("Shift+Alt") << (Qt::ShiftModifier | Qt::AltModifier) << false;
        QTest::newRow("Ctrl+Alt") << (Qt::ControlModifier | Qt::AltModifier) << false;
    }

    void altDownClicksTheButtonAfterKeyDown()
    {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, clicks);
        edit_->SetCp1250Text("kot w worku");
        QTest::keyClick(edit_, Qt::Key_Down, modifiers);
        QStringList expected{QStringLiteral("key 40 %1 [kot w worku]").arg(modifiers.toInt())};
        if (clicks)
            expected << QStringLiteral("button focus=1");
        QCOMPARE(events_, expected);
        QCOMPARE(edit_->text().isEmpty(), clicks);
    }

    void buttonClickTakesTheFocusFirst()
    {
        edit_->SetCp1250Text("kot");
        other_->setFocus();
        QVERIFY(!edit_->hasFocus());
        QTest::mouseClick(edit_->Button(), Qt::LeftButton);
        QCOMPARE(events_, QStringList{QStringLiteral("button focus=1")});
        QVERIFY(edit_->hasFocus());
        QVERIFY(edit_->text().isEmpty());
    }

    void buttonSitsInsideTheRightBorderWithTheOnlyTooltip()
    {
        const QToolButton* button = edit_->Button();
        const int frame = edit_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit_);
        QCOMPARE(button->width(), 21);
        QCOMPARE(button->geometry().right(), edit_->width() - frame - 1);
        QCOMPARE(button->geometry().top(), frame);
        QVERIFY(button->isVisible());
        QVERIFY(!button->icon().isNull());
        QCOMPARE(button->toolTip(), QStringLiteral("Wyczyść"));
        QVERIFY(edit_->toolTip().isEmpty());
    }

    void holdsOnlyWindows1250Characters()
    {
        fixtures::Type(edit_, QStringLiteral("zażółć gęślą jaźń"));
        QCOMPARE(edit_->Cp1250Text(), std::string("za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1"));

        edit_->SetCp1250Text("ab");
        edit_->setCursorPosition(1);
        fixtures::Type(edit_, QStringLiteral("ж中"));
        QCOMPARE(edit_->text(), QStringLiteral("ab"));
        QCOMPARE(edit_->cursorPosition(), 1);

        QGuiApplication::clipboard()->setText(QStringLiteral("łoś жук"));
        QTest::keyClick(edit_, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit_->text(), QStringLiteral("ab"));
        QCOMPARE(edit_->cursorPosition(), 1);

        QGuiApplication::clipboard()->setText(QStringLiteral("łoś"));
        QTest::keyClick(edit_, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit_->Cp1250Text(), std::string("a\xB3o\x9C"
                                                  "b"));
    }
};

QTEST_MAIN(TestComboEdit)
#include "TestComboEdit.moc"
