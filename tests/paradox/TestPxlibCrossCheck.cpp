// pxlib, an independent implementation of the format, reads what our writer writes, and our
// engine reads what pxlib writes, record for record.

#include "Fixtures.h"
#include "paradox/Table.h"

#include <QTemporaryDir>
#include <QTest>

extern "C" {
#include <paradox.h>
}

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr int kIdiomWidth = 60;
constexpr int kMeaningWidth = 100;

// Every byte value from 1 to 255 turns up, values of every length up to the full width.
std::vector<fixtures::Record> Entries()
{
    std::vector<fixtures::Record> entries;
    for (int i = 0; i < 600; ++i) {
        std::string idiom(static_cast<std::size_t>(i % (kIdiomWidth + 1)), '\0');
        for (std::size_t k = 0; k < idiom.size(); ++k)
            idiom[k] = static_cast<char>(1 + (i + k * 31) % 255);
        std::string meaning = "znaczenie " + std::to_string(i) + " \xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF";
        if (i % 7 == 0)
            meaning = std::string(kMeaningWidth, 'm');
        entries.push_back({idiom, meaning});
    }
    return entries;
}

struct PxDeleter
{
    void operator()(pxdoc_t* doc) const
    {
        PX_close(doc);
        PX_delete(doc);
    }
};
using PxDoc = std::unique_ptr<pxdoc_t, PxDeleter>;

// The value as pxlib's raw record holds it, cut at the padding.
std::string Cut(const char* field, int width)
{
    const void* nul = std::memchr(field, 0, static_cast<std::size_t>(width));
    return std::string(field, nul ? static_cast<const char*>(nul) - field : width);
}

void WriteWithPxlib(const QString& path, int codePage, const QByteArray& password,
                    const std::vector<fixtures::Record>& entries)
{
    pxfield_t* fields = static_cast<pxfield_t*>(std::calloc(2, sizeof(pxfield_t)));
    fields[0] = {strdup("Idiom"), pxfAlpha, kIdiomWidth, 0};
    fields[1] = {strdup("Znaczenie"), pxfAlpha, kMeaningWidth, 0};
    PxDoc doc(PX_new());
    QVERIFY(PX_create_file(doc.get(), fields, 2, path.toLocal8Bit().constData(), pxfFileTypNonIndexDB) == 0);
    QVERIFY(PX_set_value(doc.get(), "codepage", static_cast<float>(codePage)) == 0);
    if (!password.isEmpty())
        QVERIFY(PX_set_parameter(doc.get(), "password", password.constData()) == 0);
    char record[kIdiomWidth + kMeaningWidth];
    for (const fixtures::Record& e : entries) {
        std::memset(record, 0, sizeof record);
        std::memcpy(record, e[0].data(), e[0].size());
        std::memcpy(record + kIdiomWidth, e[1].data(), e[1].size());
        QVERIFY(PX_put_record(doc.get(), record) >= 0);
    }
}

} // namespace

class TestPxlibCrossCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { PX_boot(); }
    void cleanupTestCase() { PX_shutdown(); }
    void pxlibReadsOurs_data();
    void pxlibReadsOurs();
    void weReadPxlibs_data();
    void weReadPxlibs();
};

void TestPxlibCrossCheck::pxlibReadsOurs_data()
{
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QByteArray>("password");
    QTest::newRow("1250") << 1250 << QByteArray();
    QTest::newRow("1250, encrypted") << 1250 << QByteArray("idiomaticus");
    QTest::newRow("852") << 852 << QByteArray();
    QTest::newRow("852, encrypted") << 852 << QByteArray("abcdefghijk");
}

void TestPxlibCrossCheck::pxlibReadsOurs()
{
    QFETCH(int, codePage);
    QFETCH(QByteArray, password);
    const std::vector<fixtures::Record> entries = Entries();
    paradox::WriterOptions options = fixtures::IdiomOptions(password.toStdString());
    options.codePage = static_cast<std::uint16_t>(codePage);
    QTemporaryDir dir;
    const QString path = fixtures::WriteTable(dir, "Plinor.db", options, entries);

    PxDoc doc(PX_new());
    QVERIFY(PX_open_file(doc.get(), path.toLocal8Bit().constData()) == 0);
    QCOMPARE(PX_get_num_fields(doc.get()), 2);
    QCOMPARE(QByteArray(PX_get_field(doc.get(), 1)->px_fname), QByteArray("Znaczenie"));
    QCOMPARE(PX_get_num_records(doc.get()), static_cast<int>(entries.size()));
    char record[kIdiomWidth + kMeaningWidth];
    for (std::size_t r = 0; r < entries.size(); ++r) {
        QVERIFY(PX_get_record(doc.get(), static_cast<int>(r), record) != nullptr);
        QVERIFY2(Cut(record, kIdiomWidth) == entries[r][0], qPrintable(QString("record %1").arg(r)));
        QVERIFY2(Cut(record + kIdiomWidth, kMeaningWidth) == entries[r][1],
                 qPrintable(QString("record %1").arg(r)));
    }
}

void TestPxlibCrossCheck::weReadPxlibs_data()
{
    pxlibReadsOurs_data();
}

void TestPxlibCrossCheck::weReadPxlibs()
{
    QFETCH(int, codePage);
    QFETCH(QByteArray, password);
    const std::vector<fixtures::Record> entries = Entries();
    QTemporaryDir dir;
    const QString path = dir.filePath("Plinor.db");
    WriteWithPxlib(path, codePage, password, entries);

    paradox::Table table(path.toStdString());
    QCOMPARE(int(table.header().codePage), codePage);
    QCOMPARE(table.encrypted(), !password.isEmpty());
    if (!password.isEmpty())
        QVERIFY(!table.Accepts("wrong"));
    table.Unlock(password.toStdString());
    QCOMPARE(table.recordCount(), static_cast<std::uint32_t>(entries.size()));
    const int idiom = table.FieldIndex("idiom");
    const int meaning = table.FieldIndex("ZNACZENIE");
    for (std::size_t r = 0; r < entries.size(); ++r) {
        const auto n = static_cast<std::uint32_t>(r);
        QVERIFY2(table.AlphaBytes(n, idiom) == entries[r][0], qPrintable(QString("record %1").arg(r)));
        QVERIFY2(table.AlphaBytes(n, meaning) == entries[r][1], qPrintable(QString("record %1").arg(r)));
    }
}

QTEST_APPLESS_MAIN(TestPxlibCrossCheck)
#include "TestPxlibCrossCheck.moc"
