#include "search/IdiomDictionary.h"
#include "text/QtCp1250.h"

#include <QTest>

namespace {
std::string Cp1250(const QString& s)
{
    return text::ToCp1250(s).value();
}

QStringList Words(const TSlowa& slowa)
{
    QStringList words;
    for (int i = 0; i < slowa.Lista.Count(); ++i)
        words << text::ToUnicode(slowa.Lista[i]);
    return words;
}

// What the window stores for a search text, then what its filter decides for one idiom.
bool Matches(const QString& idiom, const QString& search, bool wordsMode)
{
    IdiomDictionary dictionary;
    dictionary.StoreCriteria(Cp1250(search), wordsMode);
    return dictionary.Matches(Cp1250(idiom));
}
} // namespace

class TestMatching : public QObject
{
    Q_OBJECT
private slots:
    void split_data();
    void split();
    void splitReusesTheList();
    void matching_data();
    void matching();
    void searchKeepsTheOtherModesCriterion();
};

void TestMatching::split_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("blanks only") << " \t  \t" << QStringList{};
    QTest::newRow("runs of tabs and spaces") << "  kot\t\tw   worku " << QStringList{"kot", "w", "worku"};
    QTest::newRow("duplicates stay") << "ani ani" << QStringList{"ani", "ani"};
    QTest::newRow("no-break space does not cut")
        << QStringLiteral("kot\u00a0w") << QStringList{QStringLiteral("kot\u00a0w")};
    QTest::newRow("line break inside a word") << "kot\r\nw" << QStringList{"kot\r\nw"};
    QTest::newRow("line break after a space") << "kot \r\nw" << QStringList{"kot", "w"};
    QTest::newRow("one word, no separator") << QStringLiteral("żółw") << QStringList{QStringLiteral("żółw")};
    QTest::newRow("punctuation belongs to the word") << "be, ani" << QStringList{"be,", "ani"};
}

void TestMatching::split()
{
    QFETCH(QString, input);
    QFETCH(QStringList, words);
    TSlowa slowa;
    slowa.Split(Cp1250(input));
    QCOMPARE(Words(slowa), words);
}

void TestMatching::splitReusesTheList()
{
    TSlowa slowa;
    slowa.Split("a long first word and more");
    slowa.Split("kot");
    QCOMPARE(Words(slowa), QStringList{"kot"});
}

void TestMatching::matching_data()
{
    QTest::addColumn<QString>("idiom");
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("phrase");
    QTest::addColumn<bool>("words");

    const QString kupowac = QStringLiteral("Kupować kota w worku");
    QTest::newRow("prefix of a word") << kupowac << "kot" << true << false;
    QTest::newRow("whole words in any order") << kupowac << "worku kota" << false << true;
    QTest::newRow("repeated word") << kupowac << "kota kota" << false << true;
    QTest::newRow("one word missing") << kupowac << "kota pies" << false << false;
    QTest::newRow("tabs and runs of spaces") << kupowac << "kota\t\tw   worku" << false << true;
    QTest::newRow("two spaces in a phrase") << kupowac << "kota  w" << false << true;
    QTest::newRow("blanks around the text") << kupowac << "  kota " << true << true;
    QTest::newRow("case of ASCII letters") << kupowac << "KUPOWAĆ" << true << true;
    QTest::newRow("Polish letters in mixed case")
        << QStringLiteral("Żółw na drodze") << QStringLiteral("żóŁW") << true << true;
    QTest::newRow("punctuation: bare word") << "Ani be, ani me"
                                            << "be" << true << false;
    QTest::newRow("punctuation: word with comma") << "Ani be, ani me"
                                                  << "be," << true << true;
    QTest::newRow("leading blanks of the idiom") << "   Kot w worku"
                                                 << "kot w" << true << true;
    QTest::newRow("phrase at the idiom's end") << "   Kot w worku  "
                                               << "worku" << true << true;
    QTest::newRow("empty idiom") << ""
                                 << "kot" << false << false;
    QTest::newRow("blank idiom") << "   "
                                 << "kot" << false << false;
    QTest::newRow("phrase crossing words") << kupowac << QStringLiteral("ać ko") << true << false;
    QTest::newRow("longer than the idiom") << "Kot"
                                           << "Kot w worku" << false << false;
}

void TestMatching::matching()
{
    QFETCH(QString, idiom);
    QFETCH(QString, search);
    QFETCH(bool, phrase);
    QFETCH(bool, words);
    QCOMPARE(Matches(idiom, search, false), phrase);
    QCOMPARE(Matches(idiom, search, true), words);
}

// One dictionary searched in both modes in turn, as the window is: each search replaces only
// its own mode's criterion, and the filter reads the current mode's.
void TestMatching::searchKeepsTheOtherModesCriterion()
{
    IdiomDictionary dictionary;
    dictionary.StoreCriteria("  kota ", false);
    dictionary.StoreCriteria("pies", true);
    QCOMPARE(dictionary.Criteria().SearchPhrase, std::string("KOTA"));
    QVERIFY(!dictionary.Matches("Kupowac kota"));
    QVERIFY(dictionary.Matches("Pies na baby"));
    dictionary.StoreCriteria("ko", false);
    QCOMPARE(Words(dictionary.Criteria().SearchWords), QStringList{"pies"});
    QVERIFY(dictionary.Matches("Kupowac kota"));
}

QTEST_GUILESS_MAIN(TestMatching)
#include "TestMatching.moc"
