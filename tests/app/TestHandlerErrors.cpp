// The window's handlers under a plain QApplication, which has no guard of its own around event
// dispatch: an error that a handler raised and did not hand to the error report would pass
// through the toolkit and end the test. Each way of starting a search must report it instead.

#include "MainFormHarness.h"
#include "data/ErrorReport.h"
#include "data/TTable.h"
#include "widgets/TComboEdit.h"

#include <QPushButton>
#include <QTest>

#include <stdexcept>

class TestHandlerErrors : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void searchErrorsAreReported_data();
    void searchErrorsAreReported();

private:
    MainFormHarness harness_;
    std::vector<std::string> reported_;
};

void TestHandlerErrors::init()
{
    reported_.clear();
    SetErrorReporter([this](std::exception_ptr error) { reported_.push_back(ErrorMessage(error)); });
    harness_.Start();
}

void TestHandlerErrors::cleanup()
{
    harness_.Stop();
    SetErrorReporter({});
}

void TestHandlerErrors::searchErrorsAreReported_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Enter in the search box") << "enter";
    QTest::newRow("click on Szukaj") << "click";
    QTest::newRow("Alt+S") << "alt+s";
}

void TestHandlerErrors::searchErrorsAreReported()
{
    QFETCH(QString, how);
    TMainForm* form = harness_.Form();
    harness_.Search("kota"); // opens the table
    QCOMPARE(harness_.GridIdioms().size(), 1);
    QVERIFY(reported_.empty());

    form->Wertal.OnCalcFields = [](TTable&) { throw std::runtime_error("calculation failed"); };
    form->EdTekst->setFocus();
    if (how == "enter")
        QTest::keyClick(form->EdTekst, Qt::Key_Return);
    else if (how == "click")
        QTest::mouseClick(form->SearchBtn, Qt::LeftButton);
    else
        QTest::keyClick(form, Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(reported_, std::vector<std::string>{"calculation failed"});
    QVERIFY(form->isVisible());
    QVERIFY(!form->Wertal.ControlsDisabled());
    QVERIFY(!form->SearchBtn->isDown());
}

QTEST_MAIN(TestHandlerErrors)
#include "TestHandlerErrors.moc"
