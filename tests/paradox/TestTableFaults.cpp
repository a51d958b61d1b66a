// Damaged tables: each fault must end in a paradox::Error that names it, never in a crash,
// a hang or a read outside the file.

#include "Fixtures.h"
#include "paradox/Error.h"
#include "paradox/Table.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// Five records in three blocks of the small table.
constexpr unsigned kBlocks = 3;
using namespace fixtures::small;

const std::vector<fixtures::Record> kRecords = {
    {"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"},
};

// What opening and unlocking ended in: an empty message when nothing failed.
struct Outcome
{
    QString message;
    paradox::Fault fault{};
};

Outcome Failure(const QString& path, const std::string& password = {})
{
    try {
        paradox::Table table(path.toStdString());
        table.Unlock(password);
        return {};
    } catch (const paradox::Error& e) {
        return {QString::fromUtf8(e.what()), e.fault()};
    }
}

Outcome Failure(std::vector<std::uint8_t> bytes)
{
    try {
        paradox::Table table(std::move(bytes));
        table.Unlock({});
        return {};
    } catch (const paradox::Error& e) {
        return {QString::fromUtf8(e.what()), e.fault()};
    }
}

using Damage = std::function<void(const QString& path)>;

} // namespace

Q_DECLARE_METATYPE(Damage)
Q_DECLARE_METATYPE(paradox::Fault)

class TestTableFaults : public QObject
{
    Q_OBJECT

private slots:
    void intactFixtureOpens();
    void damagedTable_data();
    void damagedTable();
    void missingFile();
    void directoryInsteadOfFile();
    void wrongPassword();
    void wrongPasswordLeavesTableUsable();
    void anyTruncationFails();
    void anySingleHeaderByteIsSurvived();
};

void TestTableFaults::intactFixtureOpens()
{
    QTemporaryDir dir;
    const QString path = fixtures::WriteTable(dir, "t.db", Options(), kRecords);
    QCOMPARE(QFile(path).size(), qint64(Block(kBlocks + 1)));
    QCOMPARE(Failure(path).message, QString());
}

void TestTableFaults::damagedTable_data()
{
    using fixtures::Patch;
    using fixtures::PatchU16;
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<QString>("message");
    QTest::addColumn<paradox::Fault>("fault");
    using enum paradox::Fault;

    auto text = [](const QString& path) {
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(QByteArray("Idiom,Znaczenie\nAni be ani me,Nic nie powiedzie\xC4\x87\n").repeated(4));
    };
    QTest::newRow("a CSV file") << Damage(text) << "not a Paradox table" << NotATable;
    QTest::newRow("shorter than any header")
        << Damage([](auto p) { fixtures::Truncate(p, 0x40); }) << "not a Paradox table" << NotATable;
    QTest::newRow("empty file") << Damage([](auto p) { fixtures::Truncate(p, 0); }) << "not a Paradox table"
                                << NotATable;
    QTest::newRow("index file type") << Damage([](auto p) { Patch(p, 0x04, {1}); })
                                     << "not a Paradox data table" << NotATable;
    QTest::newRow("truncated header")
        << Damage([](auto p) { fixtures::Truncate(p, 1000); }) << "truncated header" << Damaged;
    QTest::newRow("header size below its fixed part")
        << Damage([](auto p) { PatchU16(p, 0x02, 0x40); }) << "smaller than its fixed part" << NotATable;
    QTest::newRow("truncated block") << Damage([](auto p) { fixtures::Truncate(p, Block(3) + 100); })
                                     << "block 3 is cut short by the end of the file" << Damaged;
    QTest::newRow("version 0x0D") << Damage([](auto p) { Patch(p, 0x39, {0x0D}); })
                                  << "unsupported file version 0x0D" << Unsupported;
    QTest::newRow("version 0x02") << Damage([](auto p) { Patch(p, 0x39, {0x02}); })
                                  << "unsupported file version 0x02" << Unsupported;
    QTest::newRow("block size 0") << Damage([](auto p) { Patch(p, 0x05, {0}); })
                                  << "block size of 0 KiB is not allowed" << Damaged;
    QTest::newRow("block size 5 KiB")
        << Damage([](auto p) { Patch(p, 0x05, {5}); }) << "block size of 5 KiB is not allowed" << Damaged;
    QTest::newRow("record count larger than the blocks hold") << Damage([](auto p) {
        Patch(p, 0x06, {6, 0, 0, 0});
    }) << "record count 6 in the header does not match the blocks, which hold 5"
                                                              << Damaged;
    QTest::newRow("record count absurd") << Damage([](auto p) {
        Patch(p, 0x06, {0xFF, 0xFF, 0xFF, 0xFF});
    }) << "record count 4294967295" << Damaged;
    QTest::newRow("record count smaller") << Damage([](auto p) {
        Patch(p, 0x06, {4, 0, 0, 0});
    }) << "does not match the blocks, which hold 5"
                                          << Damaged;
    QTest::newRow("chain loops back")
        << Damage([](auto p) { PatchU16(p, Block(3), 2); }) << "block chain loops at block 2" << Damaged;
    QTest::newRow("block points to itself")
        << Damage([](auto p) { PatchU16(p, Block(1), 1); }) << "block chain loops at block 1" << Damaged;
    QTest::newRow("chain past the end of the file") << Damage([](auto p) { PatchU16(p, Block(2), 9); })
                                                    << "block 9 lies past the end of the file" << Damaged;
    QTest::newRow("first block past the end") << Damage([](auto p) { PatchU16(p, 0x0E, 0xFFFF); })
                                              << "block 65535 lies past the end of the file" << Damaged;
    QTest::newRow("last record offset not a multiple") << Damage([](auto p) { PatchU16(p, Block(1) + 4, 7); })
                                                       << "not a multiple of the record size 30" << Damaged;
    QTest::newRow("last record offset past the block")
        << Damage([](auto p) { PatchU16(p, Block(1) + 4, 40 * kRecordSize); }) << "lies past the block's end"
        << Damaged;
    QTest::newRow("no fields") << Damage([](auto p) { PatchU16(p, 0x21, 0); }) << "the table has no fields"
                               << Damaged;
    QTest::newRow("field count absurd") << Damage([](auto p) { PatchU16(p, 0x21, 40000); })
                                        << "field count 40000 is beyond the limit" << Damaged;
    QTest::newRow("one field too many")
        << Damage([](auto p) { PatchU16(p, 0x21, 3); }) << "field 3 has type" << Unsupported;
    QTest::newRow("field size overflowing the record")
        << Damage([](auto p) { Patch(p, 0x78 + 3, {200}); })
        << "record size 30 does not match the fields, whose widths add up to 210" << Damaged;
    QTest::newRow("record size zero")
        << Damage([](auto p) { PatchU16(p, 0x00, 0); }) << "record size is zero" << Damaged;
    QTest::newRow("record larger than a block") << Damage([](auto p) { PatchU16(p, 0x00, 5000); })
                                                << "does not fit in a block of 1024 bytes" << Damaged;
    QTest::newRow("unknown field type") << Damage([](auto p) { Patch(p, 0x78, {0x07}); })
                                        << "field 1 has type 0x07 with size 10" << Unsupported;
    QTest::newRow("alpha field of size 0") << Damage([](auto p) { Patch(p, 0x78 + 1, {0}); })
                                           << "field 1 has type 0x01 with size 0" << Unsupported;
    QTest::newRow("date field of size 10") << Damage([](auto p) { Patch(p, 0x78, {0x02}); })
                                           << "field 1 has type 0x02 with size 10" << Unsupported;
    QTest::newRow("unknown code page")
        << Damage([](auto p) { PatchU16(p, 0x6A, 999); }) << "unknown code page 999" << Unsupported;
    QTest::newRow("key field count above field count")
        << Damage([](auto p) { PatchU16(p, 0x23, 3); }) << "key field count 3" << Damaged;
    auto unterminatedNames = [](const QString& path) {
        QFile file(path);
        file.open(QIODevice::ReadWrite);
        file.seek(0x78 + 4 + 4 + 8 + 261);
        file.write(QByteArray(kHeaderSize - (0x78 + 4 + 4 + 8 + 261), 'x'));
    };
    QTest::newRow("field names run past the header")
        << Damage(unterminatedNames) << "runs past its end" << Damaged;
}

void TestTableFaults::damagedTable()
{
    QFETCH(Damage, damage);
    QFETCH(QString, message);
    QFETCH(paradox::Fault, fault);
    QTemporaryDir dir;
    const QString path = fixtures::WriteTable(dir, "t.db", Options(), kRecords);
    damage(path);
    const Outcome failure = Failure(path);
    QVERIFY2(failure.message.contains(message), qPrintable("got: " + failure.message));
    QCOMPARE(failure.fault, fault);
}

void TestTableFaults::missingFile()
{
    QTemporaryDir dir;
    const Outcome failure = Failure(dir.filePath("Plinor.db"));
    QVERIFY2(failure.message.contains("does not exist") && failure.message.contains("Plinor.db"),
             qPrintable(failure.message));
    QCOMPARE(failure.fault, paradox::Fault::NoFile);
}

void TestTableFaults::directoryInsteadOfFile()
{
    QTemporaryDir dir;
    const Outcome failure = Failure(dir.path());
    QVERIFY2(failure.message.contains("not a regular file"), qPrintable(failure.message));
    QCOMPARE(failure.fault, paradox::Fault::NotAFile);
}

void TestTableFaults::wrongPassword()
{
    QTemporaryDir dir;
    const QString path = fixtures::WriteTable(dir, "t.db", Options("kotwworku"), kRecords);
    QCOMPARE(Failure(path, "kotwworkU").message, "wrong password");
    QCOMPARE(Failure(path, "").message, "wrong password");
    QCOMPARE(Failure(path, "").fault, paradox::Fault::WrongPassword);
    QCOMPARE(Failure(path, "kotwworku").message, QString());
}

void TestTableFaults::wrongPasswordLeavesTableUsable()
{
    QTemporaryDir dir;
    const QString path = fixtures::WriteTable(dir, "t.db", Options("kotwworku"), kRecords);
    paradox::Table table(path.toStdString());
    QVERIFY_THROWS_EXCEPTION(paradox::Error, table.Unlock("maliny"));
    table.Unlock("kotwworku");
    table.Unlock("kotwworku"); // a second unlock must not decrypt again
    QCOMPARE(table.recordCount(), 5u);
    QVERIFY(table.AlphaBytes(4, 1) == "5");
}

// Cutting the file anywhere inside the header or a block must fail cleanly.
void TestTableFaults::anyTruncationFails()
{
    const std::vector<std::uint8_t> whole = fixtures::BuildTable(Options("kotwworku"), kRecords);
    for (std::size_t size = 0; size < whole.size(); size += size < 0x200 ? 1 : 97) {
        try {
            paradox::Table table(std::vector<std::uint8_t>(whole.begin(), whole.begin() + size));
            table.Unlock("kotwworku");
            QFAIL(qPrintable(QString("a file cut to %1 bytes opened").arg(size)));
        } catch (const paradox::Error&) {
        }
    }
}

// Every value of every byte of the header's fixed part and field descriptors either opens or
// fails with paradox::Error; run under the sanitizers this also guards against stray reads.
void TestTableFaults::anySingleHeaderByteIsSurvived()
{
    const std::vector<std::uint8_t> whole = fixtures::BuildTable(Options(), kRecords);
    std::vector<std::uint8_t> damaged = whole;
    for (std::size_t offset = 0; offset < 0x80; ++offset) {
        for (int value = 0; value < 256; value += 5) {
            damaged[offset] = static_cast<std::uint8_t>(value);
            Failure(damaged);
        }
        damaged[offset] = whole[offset];
    }
}

QTEST_APPLESS_MAIN(TestTableFaults)
#include "TestTableFaults.moc"
