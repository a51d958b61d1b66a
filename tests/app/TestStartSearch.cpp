// plinor TEXT: the window starts with the text in its search box and searches as Enter would.

#include "MainFormHarness.h"
#include "app/Application.h"
#include "app/StartOptions.h"
#include "widgets/TComboEdit.h"
#include "widgets/TDBText.h"
#include "widgets/TRadioGroup.h"

#include <QLabel>
#include <QTest>

using harness::AnswerMessageBoxes;

class TestStartSearch : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void givenTextShowsTheRowsOfEnter_data();
    void givenTextShowsTheRowsOfEnter();
    void withoutWordsTheWindowStartsEmpty_data();
    void withoutWordsTheWindowStartsEmpty();
    void blankTextWarnsAsEnterDoes();
    void unsearchableCharactersAreNamed();

private:
    // Starts the search that `arguments` ask for, as the program does once its window is up.
    void StartWith(const QStringList& arguments);

    MainFormHarness harness_;
    TMainForm* form_ = nullptr;
};

void TestStartSearch::init()
{
    harness_.Start();
    form_ = harness_.Form();
}

void TestStartSearch::cleanup()
{
    form_ = nullptr;
    harness_.Stop();
}

void TestStartSearch::StartWith(const QStringList& arguments)
{
    const std::optional<StartRequest> request = ReadStartRequest(QStringList{"plinor"} + arguments);
    QVERIFY(request);
    QVERIFY(request->Searches());
    form_->SearchFor(request->search.Text(), request->search.wordsMode);
}

void TestStartSearch::givenTextShowsTheRowsOfEnter_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("rows");
    QTest::newRow("one word, start mode") << QStringList{"kota"} << "kota" << 1 << "Sz&ukane wyrazy" << 1;
    QTest::newRow("words as separate arguments")
        << QStringList{QStringLiteral("MIEĆ"), "nosie"} << QStringLiteral("MIEĆ nosie") << 1
        << "Sz&ukane wyrazy" << 1;
    QTest::newRow("--phrase") << QStringList{"--phrase", "kot"} << "kot" << 0 << "Sz&ukana fraza" << 2;
    QTest::newRow("--words") << QStringList{"--words", "kot"} << "kot" << 1 << "Sz&ukane wyrazy" << 1;
    QTest::newRow("text beginning with a dash after --")
        << QStringList{"--phrase", "--", "-kot"} << "-kot" << 0 << "Sz&ukana fraza" << 0;
    QTest::newRow("line breaks become spaces")
        << QStringList{"--phrase", "kota\nw"} << "kota w" << 0 << "Sz&ukana fraza" << 1;
    QTest::newRow("no match") << QStringList{"pies"} << "pies" << 1 << "Sz&ukane wyrazy" << 0;
}

// The same text typed into the box, in the same mode, and Enter give the same rows.
void TestStartSearch::givenTextShowsTheRowsOfEnter()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, shown);
    QFETCH(int, mode);
    QFETCH(QString, label);
    QFETCH(int, rows);
    auto boxes = AnswerMessageBoxes();
    StartWith(arguments);
    QCOMPARE(form_->EdTekst->text(), shown);
    QCOMPARE(form_->OpcjeBox->ItemIndex(), mode);
    QCOMPARE(form_->SzukajLbl->text(), label);
    QCOMPARE(form_->focusWidget(), form_->EdTekst);
    const QStringList started = harness_.GridIdioms();
    QCOMPARE(started.size(), rows);
    QCOMPARE(form_->DBText1->text(), started.value(0));

    harness_.Restart();
    form_ = harness_.Form();
    form_->OpcjeBox->SetItemIndex(mode);
    harness_.Search(shown);
    QCOMPARE(started, harness_.GridIdioms());
    QVERIFY(boxes->empty());
}

void TestStartSearch::withoutWordsTheWindowStartsEmpty_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("nothing") << QStringList{};
    QTest::newRow("a mode alone") << QStringList{"--phrase"};
    QTest::newRow("nothing after --") << QStringList{"--"};
}

void TestStartSearch::withoutWordsTheWindowStartsEmpty()
{
    QFETCH(QStringList, arguments);
    const std::optional<StartRequest> request = ReadStartRequest(QStringList{"plinor"} + arguments);
    QVERIFY(request);
    QVERIFY(!request->Searches());
}

void TestStartSearch::blankTextWarnsAsEnterDoes()
{
    auto boxes = AnswerMessageBoxes();
    StartWith({" \t "});
    QTRY_COMPARE(boxes->size(), std::size_t(1));
    QCOMPARE(boxes->at(0).title, QStringLiteral("Uwaga"));
    QCOMPARE(boxes->at(0).text, QStringLiteral("Nie podano danych dla wyszukiwania."));
    QCOMPARE(form_->focusWidget(), form_->EdTekst);
    QVERIFY(!form_->Wertal.Active());
}

// What the box cannot hold is left out and named, as of a paste, and the rest is searched.
void TestStartSearch::unsearchableCharactersAreNamed()
{
    auto boxes = AnswerMessageBoxes();
    StartWith({QStringLiteral("Kot ✓ butach")});
    QTRY_COMPARE(boxes->size(), std::size_t(1));
    QCOMPARE(boxes->at(0).text, QStringLiteral("Pominięto znaki, których nie można wyszukać: ✓"));
    QCOMPARE(form_->EdTekst->text(), QStringLiteral("Kot  butach"));
    QCOMPARE(harness_.GridIdioms(), QStringList{QStringLiteral("Kot w butach")});
}

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    TestStartSearch test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestStartSearch.moc"
