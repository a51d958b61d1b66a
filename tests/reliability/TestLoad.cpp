// Large tables: searches in both modes and scrolling to the end and back give the right
// records, and repeating them does not make the process grow.
//
// Growth is read from the process's anonymous memory: the table's pages in the file mapping
// count in its resident set only while the kernel keeps them, which depends on what else runs.

#include "Fixtures.h"
#include "ProcessStatus.h"
#include "data/TDataSource.h"
#include "search/IdiomDictionary.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <string>

namespace {

constexpr int kRecords = WERTAL_LOAD_RECORDS;
constexpr int kRareEvery = 1000; // one idiom in so many holds the rare word

// The window's dictionary with a grid of 40 rows bound to it.
struct Searcher
{
    IdiomDictionary dictionary;
    TTable& table = dictionary.Wertal;
    TDataSource source{&table};

    explicit Searcher(const QString& path)
    {
        table.TableName = path.toStdString();
        source.AddLink([](TDataEvent) {}, 40);
        table.Open();
    }

    // The most anonymous memory seen after any step since the last reset.
    double peak = 0;

    void Search(bool words, std::string_view text)
    {
        dictionary.StoreCriteria(text, words);
        table.SetFiltered(true);
        Sample();
    }

    void Sample() { peak = std::max(peak, bench::StatusBytes("RssAnon")); }

    // Walks the result to its end and back, record by record; the count both ways agrees.
    int CountBothWays()
    {
        int forward = 0;
        for (table.First(); !table.Eof(); table.Next())
            ++forward;
        Sample();
        int backward = 0;
        for (table.Last(); !table.Bof(); table.Prior())
            ++backward;
        Sample();
        return forward == backward ? forward : -1;
    }

    // Jumps to the end and back as a grid's scroll bar does.
    void Scroll()
    {
        table.Last();
        table.MoveBy(-kRecords);
        table.MoveBy(kRecords);
        table.First();
        Sample();
    }
};

QString WriteLargeTable(const QTemporaryDir& dir, const QString& name, int count,
                        const std::function<std::string(int)>& idiomOf)
{
    paradox::Writer writer(fixtures::IdiomOptions());
    for (int i = 0; i < count; ++i)
        writer.Add({idiomOf(i), "znaczenie " + std::to_string(i)});
    const QString path = dir.filePath(name);
    writer.Save(path.toStdString());
    return path;
}

// After the first round, the peak of the later rounds stays within 16 MiB of the first's.
void VerifyNoGrowthSince(double settled, double peak)
{
    constexpr double kAllowed = 16 << 20;
    QVERIFY2(peak - settled < kAllowed, qPrintable(QString("grew by %1 KiB").arg((peak - settled) / 1024)));
}

} // namespace

class TestLoad : public QObject
{
    Q_OBJECT

private slots:
    void manyEntries();
    void longIdiomsOfOneRepeatedWord();
};

void TestLoad::manyEntries()
{
    QTemporaryDir dir;
    const QString path = WriteLargeTable(dir, "many.db", kRecords, [](int i) {
        return "idiom numer " + std::to_string(i) + (i % kRareEvery == 0 ? " rzadki" : " zwykly");
    });
    Searcher s(path);

    double settled = 0;
    for (int round = 0; round < 3; ++round) {
        s.Search(true, "RZADKI idiom");
        QCOMPARE(s.CountBothWays(), kRecords / kRareEvery);
        s.Scroll();
        s.Search(true, "rzadk"); // passes the substring screen everywhere it occurs, matches nothing
        QCOMPARE(s.CountBothWays(), 0);
        s.Search(false, "ADKI");
        QCOMPARE(s.CountBothWays(), kRecords / kRareEvery);
        s.Search(false, "numer 99");
        s.Scroll();
        s.table.SetFiltered(false);
        s.Scroll();
        // What the first round allocated is the working set; later rounds must not add to it.
        if (round == 0) {
            settled = s.peak;
            s.peak = 0;
        }
    }
    VerifyNoGrowthSince(settled, s.peak);
}

void TestLoad::longIdiomsOfOneRepeatedWord()
{
    // Fifteen times "kot": 59 bytes, the most words an idiom field of 60 bytes holds.
    std::string kot = "kot";
    for (int i = 1; i < 15; ++i)
        kot += " kot";
    QCOMPARE(kot.size(), std::size_t(59));
    const int count = kRecords / 10;
    QTemporaryDir dir;
    const QString path = WriteLargeTable(dir, "kot.db", count, [&kot](int) { return kot; });
    Searcher s(path);

    double settled = 0;
    for (int round = 0; round < 3; ++round) {
        s.Search(true, "kot KOT");
        QCOMPARE(s.CountBothWays(), count);
        s.Search(true, "ko"); // in every idiom, a word of none: every record is split
        QCOMPARE(s.CountBothWays(), 0);
        s.Search(false, "kot kot kot kot kot kot kot kot kot kot kot kot kot kot kot");
        QCOMPARE(s.CountBothWays(), count);
        s.Scroll();
        if (round == 0) {
            settled = s.peak;
            s.peak = 0;
        }
    }
    VerifyNoGrowthSince(settled, s.peak);
}

QTEST_APPLESS_MAIN(TestLoad)

#include "TestLoad.moc"
