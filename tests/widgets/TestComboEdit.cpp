#include "Typing.h"
#include "widgets/TComboEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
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
        connect(
            edit_, &TComboEdit::KeyDown, this,
            [this](QObject* sender, int& key, Qt::KeyboardModifiers shift) {
                QCOMPARE(sender, edit_);
                if (key == 16 || key == 17 || key == 18) // QTest presses the modifiers too
                    return;
                events_ << QStringLiteral("key %1 %2 [%3]").arg(key).arg(shift.toInt()).arg(edit_->text());
            });
        connect(edit_, &TComboEdit::ButtonClick, this, [this](QObject* sender) {
            QCOMPARE(sender, edit_);
            events_ << QStringLiteral("button focus=%1").arg(edit_->hasFocus());
            edit_->SetCp1250Text({});
        });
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

        // A second listener that drops every key, heard after the first.
        connect(edit_, &TComboEdit::KeyDown, this,
                [](QObject*, int& key, Qt::KeyboardModifiers) { key = 0; });
        QTest::keyClick(edit_, Qt::Key_B);
        QTest::keyClick(edit_, Qt::Key_Backspace);
        QCOMPARE(edit_->text(), QStringLiteral("a"));
        QCOMPARE(events_, (QStringList{QStringLiteral("key 65 0 []"), QStringLiteral("key 66 0 [a]"),
                                       QStringLiteral("key 8 0 [a]")}));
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
    }

    // A paste keeps what Windows-1250 has, in place of the selection or at the cursor, with
    // the cursor after it; line breaks and tabs become spaces; the rest is left out and told.
    void pasteKeepsWhatItCan_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("leftOut");
        // Pasted between "a" and "b".
        QTest::newRow("Polish letters") << "łoś"
                                        << "ałośb" << 4 << "";
        QTest::newRow("line break") << "kot\nw worku"
                                    << "akot w workub" << 12 << "";
        QTest::newRow("Windows line breaks") << "kot\r\nw\r\n"
                                             << "akot w b" << 7 << "";
        QTest::newRow("tabs and other breaks") << "a\tb\rc\u2028d"
                                               << "aa b c db" << 8 << "";
        QTest::newRow("Cyrillic among Polish") << "łoś жук"
                                               << "ałoś b" << 5 << "жук";
        QTest::newRow("repeated and outside the BMP") << "✓ kot ✓ \U0001F408\u200B"
                                                      << "a kot  b" << 7 << "✓\U0001F408\u200B";
        QTest::newRow("nothing to keep") << "жук"
                                         << "ab" << 1 << "жук";
    }

    void pasteKeepsWhatItCan()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(QString, leftOut);
        QSignalSpy told(edit_, &TComboEdit::CharactersLeftOut);
        edit_->setText(QStringLiteral("ab"));
        edit_->setCursorPosition(1);
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(edit_, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit_->text(), text);
        QCOMPARE(edit_->cursorPosition(), cursor);
        if (leftOut.isEmpty()) {
            QVERIFY(!told.wait(0) && told.isEmpty());
            return;
        }
        QVERIFY(told.wait());
        QCOMPARE(told.size(), 1);
        QCOMPARE(told[0], (QList<QVariant>{QVariant::fromValue<QObject*>(edit_), leftOut}));
        // Undone whole, as pasted.
        QTest::keyClick(edit_, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(edit_->text(), QStringLiteral("ab"));
    }

    void pasteReplacesTheSelection()
    {
        edit_->setText(QStringLiteral("kot w butach"));
        edit_->setSelection(6, 6);
        QGuiApplication::clipboard()->setText(QStringLiteral("worku\n"));
        QTest::keyClick(edit_, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit_->text(), QStringLiteral("kot w worku "));
        QCOMPARE(edit_->cursorPosition(), 12);
    }

    void everyWayOfPastingKeepsWhatItCan_data()
    {
        QTest::addColumn<QString>("way");
        for (const char* way : {"Ctrl+V", "Shift+Insert", "context menu", "middle button"})
            QTest::newRow(way) << way;
    }

    void everyWayOfPastingKeepsWhatItCan()
    {
        QFETCH(QString, way);
        const QString pasted = QStringLiteral("kot\n✓");
        QSignalSpy told(edit_, &TComboEdit::CharactersLeftOut);
        if (way == "Ctrl+V") {
            QGuiApplication::clipboard()->setText(pasted);
            QTest::keyClick(edit_, Qt::Key_V, Qt::ControlModifier);
        } else if (way == "Shift+Insert") {
            QGuiApplication::clipboard()->setText(pasted);
            QTest::keyClick(edit_, Qt::Key_Insert, Qt::ShiftModifier);
        } else if (way == "context menu") {
            QGuiApplication::clipboard()->setText(pasted);
            const QPoint at = edit_->rect().center();
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, edit_->mapToGlobal(at));
            QApplication::sendEvent(edit_, &event);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QAction* paste = nullptr;
            for (QAction* action : menu->actions())
                if (action->text().startsWith(QLineEdit::tr("&Paste")))
                    paste = action;
            QVERIFY(paste);
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
        } else {
            if (!QGuiApplication::clipboard()->supportsSelection())
                QSKIP("This platform keeps no selection to paste with the middle button");
            QGuiApplication::clipboard()->setText(pasted, QClipboard::Selection);
            QTest::mouseClick(edit_, Qt::MiddleButton);
        }
        QCOMPARE(edit_->text(), QStringLiteral("kot "));
        QVERIFY(told.wait());
        QCOMPARE(told.size(), 1);
        QCOMPARE(told[0].at(1).toString(), QStringLiteral("✓"));
    }
};

QTEST_MAIN(TestComboEdit)
#include "TestComboEdit.moc"
