// A table read in place from its file: what a scan keeps and what a direct read decrypts must be
// what the file holds, across the windows of a large file, and a file that another program cuts
// short while it is open must end the reads with an error, never the process.

#include "Fixtures.h"
#include "paradox/Error.h"
#include "paradox/Table.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Enough records for several of the engine's windows. Idioms of every length from empty
// to the full 60 bytes, with bytes above 0x7F, so that a text ends anywhere in a group of eight
// and in either chunk of a record that straddles two.
std::vector<fixtures::Record> Entries()
{
    std::vector<fixtures::Record> records;
    for (int r = 0; r < 40000; ++r) {
        std::string idiom;
        for (int k = 0; k < r % 61; ++k)
            idiom += static_cast<char>(k % 3 == 2 ? 0xB9 : 'a' + (r + k) % 26);
        records.push_back({idiom, "meaning " + std::to_string(r)});
    }
    return records;
}

const std::vector<fixtures::Record>& Expected()
{
    static const std::vector<fixtures::Record> records = Entries();
    return records;
}

struct OpenTable
{
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<paradox::Table> table;
    int idiom = -1;
    int meaning = -1;

    explicit OpenTable(const std::string& password)
    {
        path = fixtures::WriteTable(dir, "Plinor.db", fixtures::IdiomOptions(password), Expected());
        table = std::make_unique<paradox::Table>(path.toStdString());
        table->Unlock(password);
        idiom = table->FieldIndex("Idiom");
        meaning = table->FieldIndex("Znaczenie");
    }
};

} // namespace

class TestTableFile : public QObject
{
    Q_OBJECT

private slots:
    void scanAndDirectReadsGiveTheStoredTexts_data();
    void scanAndDirectReadsGiveTheStoredTexts();
    void fileCutShortWhileOpen_data();
    void fileCutShortWhileOpen();
};

void TestTableFile::scanAndDirectReadsGiveTheStoredTexts_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("kept");
    QTest::newRow("plain") << QString() << true;
    QTest::newRow("encrypted") << QStringLiteral("tajne") << true;
    QTest::newRow("encrypted, read once") << QStringLiteral("tajne") << false;
}

void TestTableFile::scanAndDirectReadsGiveTheStoredTexts()
{
    QFETCH(QString, password);
    QFETCH(bool, kept);
    OpenTable t(password.toStdString());
    t.table->KeepScanned(kept);
    const auto& expected = Expected();
    QVERIFY(QFileInfo(t.path).size() > 4 << 20); // beyond the first windows
    QCOMPARE(t.table->recordCount(), static_cast<std::uint32_t>(expected.size()));

    // A scan that starts elsewhere than at the first record keeps nothing.
    QCOMPARE(t.table->ScanAlpha(7, t.idiom), expected[7][0]);
    const std::string_view first = t.table->ScanAlpha(0, t.idiom);
    for (std::uint32_t r = 0; r < expected.size(); ++r) {
        QCOMPARE(t.table->ScanAlpha(r, t.idiom), expected[r][0]);
        QCOMPARE(t.table->AlphaBytes(r, t.meaning), expected[r][1]);
    }
    for (std::uint32_t r = expected.size(); r-- > 0;) {
        QCOMPARE(t.table->AlphaBytes(r, t.idiom), expected[r][0]);
        QCOMPARE(t.table->ScanAlpha(r, t.meaning), expected[r][1]);
    }
    // The kept texts outlive every later read, also a scan of the other field.
    if (kept)
        QCOMPARE(first, expected[0][0]);
}

void TestTableFile::fileCutShortWhileOpen_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<double>("keptShare");
    QTest::newRow("plain, cut to its header") << QString() << 0.0;
    QTest::newRow("plain, cut inside the first window") << QString() << 0.1;
    QTest::newRow("encrypted, cut to its header") << QStringLiteral("tajne") << 0.0;
    QTest::newRow("encrypted, cut inside the first window") << QStringLiteral("tajne") << 0.1;
    QTest::newRow("encrypted, cut halfway") << QStringLiteral("tajne") << 0.5;
}

void TestTableFile::fileCutShortWhileOpen()
{
    QFETCH(QString, password);
    QFETCH(double, keptShare);
    OpenTable t(password.toStdString());
    const auto& expected = Expected();
    const std::uint32_t last = t.table->recordCount() - 1;
    // Both ends of the file read before the cut.
    QCOMPARE(t.table->AlphaBytes(0, t.idiom), expected[0][0]);
    QCOMPARE(t.table->AlphaBytes(last, t.idiom), expected[last][0]);

    const auto size = static_cast<std::uint64_t>(QFileInfo(t.path).size());
    fixtures::Truncate(t.path, std::max<std::uint64_t>(t.table->header().headerSize, size * keptShare));

    // Every text read is the stored one until a read reaches the lost part, which fails.
    std::uint32_t r = 0;
    try {
        for (; r <= last; ++r)
            QCOMPARE(t.table->ScanAlpha(r, t.idiom), expected[r][0]);
    } catch (const paradox::Error& e) {
        QVERIFY2(QByteArray(e.what()).contains("cut short"), e.what());
    }
    QVERIFY(r <= last);
    QVERIFY_THROWS_EXCEPTION(paradox::Error, t.table->AlphaBytes(last, t.meaning));
    // And fails again, without harm, when the scan is tried again.
    const auto scanOn = [&] {
        for (std::uint32_t s = r; s <= last; ++s)
            t.table->ScanAlpha(s, t.idiom);
    };
    QVERIFY_THROWS_EXCEPTION(paradox::Error, scanOn());
}

QTEST_GUILESS_MAIN(TestTableFile)
#include "TestTableFile.moc"
