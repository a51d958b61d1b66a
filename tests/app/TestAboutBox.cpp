#include "app/FAboutBox.h"
#include "widgets/Resources.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// The box is opened over a main window placed elsewhere, which holds a line edit with the
// focus, so that what reaches that window shows.
class TestAboutBox : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> mainWindow_;
    QLineEdit* mainEdit_ = nullptr;
    QPushButton* mainButton_ = nullptr;
    int mainClicks_ = 0;

    // Opens a box over the main window and lets `act` work it once it is active.
    int Open(std::function<void(TAboutBox*)> act)
    {
        QTimer::singleShot(0, [act] {
            auto* box = qobject_cast<TAboutBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            // A failed check leaves `act` early: end the box then, with a result no key gives.
            const auto ending = qScopeGuard([box = QPointer(box)] {
                if (box && box->isVisible())
                    box->done(-1);
            });
            QTRY_COMPARE(QApplication::activeWindow(), box);
            act(box);
        });
        return ShowAboutBox(mainWindow_.get());
    }

    static QStringList Content(const TAboutBox* box)
    {
        return {box->windowTitle(), box->ProductName->text(), box->MakerHeading->text(), box->Label2->text(),
                box->BitBtn1->text()};
    }

private slots:
    void init()
    {
        mainWindow_ = std::make_unique<QWidget>();
        mainEdit_ = new QLineEdit(mainWindow_.get());
        mainButton_ = new QPushButton(QStringLiteral("Szukaj"), mainWindow_.get());
        mainButton_->move(0, 40);
        mainClicks_ = 0;
        connect(mainButton_, &QPushButton::clicked, this, [this] { ++mainClicks_; });
        mainWindow_->setGeometry(600, 400, 300, 100);
        mainWindow_->show();
        QVERIFY(QTest::qWaitForWindowActive(mainWindow_.get()));
        mainEdit_->setFocus();
    }

    void cleanup() { mainWindow_.reset(); }

    void contentAndPlace()
    {
        Open([](TAboutBox* box) {
            QCOMPARE(box->windowTitle(), QStringLiteral("O programie..."));
            QCOMPARE(box->pos(), QPoint(246, 202));
            QCOMPARE(box->size(), QSize(324, 217));
            QCOMPARE(box->minimumSize(), box->maximumSize());
            const Qt::WindowFlags flags = box->windowFlags();
            QVERIFY(flags & Qt::WindowCloseButtonHint);
            QVERIFY(!(flags & Qt::WindowMinMaxButtonsHint));

            QCOMPARE(box->ProgramIcon->geometry(), QRect(16, 16, 32, 32));
            QCOMPARE(box->ProgramIcon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                     ApplicationIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32));
            QCOMPARE(box->ProductName->text().split(QLatin1Char('\n')),
                     (QStringList{QStringLiteral("Wertal"), QStringLiteral("Wersja 1.0/2007")}));
            QVERIFY(box->ProductName->font().bold());
            QCOMPARE(box->ProductName->font().pixelSize(), 13);
            QVERIFY(!box->MakerHeading->text().isEmpty());
            const QStringList contact = box->Label2->text().split(QLatin1Char('\n'));
            QCOMPARE(contact.size(), 6);
            QVERIFY(contact.filter(QStringLiteral("example.org")).size() >= 2);
            for (const QLabel* label : {box->MakerHeading, box->Label2}) {
                QVERIFY(label->font().bold());
                QCOMPARE(label->font().pixelSize(), 12);
                QVERIFY(box->Panel1->rect().contains(label->geometry()));
            }
            QCOMPARE(box->BitBtn1->text(), QStringLiteral("&OK"));
            QVERIFY(!box->BitBtn1->icon().isNull());
            QVERIFY(box->BitBtn1->isDefault());
            QVERIFY(box->BitBtn1->hasFocus());
            box->BitBtn1->click();
        });
    }

    void closingKeys_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Enter") << Qt::Key_Return << Qt::KeyboardModifiers();
        QTest::newRow("Space") << Qt::Key_Space << Qt::KeyboardModifiers();
        QTest::newRow("O") << Qt::Key_O << Qt::KeyboardModifiers();
        QTest::newRow("Alt+O") << Qt::Key_O << Qt::KeyboardModifiers(Qt::AltModifier);
    }

    void closingKeys()
    {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        const int result = Open([key, modifiers](TAboutBox* box) {
            QTest::keyClick(box->windowHandle(), key, modifiers);
            QTRY_VERIFY(!box->isVisible()); // Alt+O releases the button a moment later
        });
        QCOMPARE(result, int(QDialog::Accepted));
    }

    void escapeDoesNothingAndTheCloseButtonCancels()
    {
        const int result = Open([](TAboutBox* box) {
            QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
            QVERIFY(box->isVisible());
            QCOMPARE(box->result(), 0);
            box->close(); // what the title bar's close button sends
        });
        QCOMPARE(result, int(QDialog::Rejected));
    }

    void eachOpeningIsANewBoxWithTheSameContent()
    {
        QPointer<TAboutBox> first;
        QStringList firstContent;
        Open([&](TAboutBox* box) {
            first = box;
            firstContent = Content(box);
            box->BitBtn1->click();
        });
        QVERIFY(first.isNull());
        Open([&](TAboutBox* box) {
            QCOMPARE(Content(box), firstContent);
            QVERIFY(!box->ProgramIcon->pixmap().isNull());
            box->close();
        });
    }

    // Through the window system, as the user's keys and clicks come.
    void mainWindowTakesNoInputMeanwhile()
    {
        const auto typeAndClick = [this] {
            QTest::keyClick(mainWindow_->windowHandle(), Qt::Key_A);
            QTest::mouseClick(mainWindow_->windowHandle(), Qt::LeftButton, {},
                              mainButton_->geometry().center());
        };
        Open([&](TAboutBox* box) {
            typeAndClick();
            QVERIFY(mainEdit_->text().isEmpty());
            QCOMPARE(mainClicks_, 0);
            QTest::keyClick(box->windowHandle(), Qt::Key_Return);
        });
        typeAndClick();
        QCOMPARE(mainEdit_->text(), QStringLiteral("a"));
        QCOMPARE(mainClicks_, 1);
    }
};

QTEST_MAIN(TestAboutBox)
#include "TestAboutBox.moc"
