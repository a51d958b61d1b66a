// Tables written by paradox::Writer read back through paradox::Table as they were written.

#include "Fixtures.h"
#include "paradox/Error.h"
#include "paradox/Table.h"
#include "paradox/Writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Shape
{
    std::vector<paradox::WriterField> fields = {};
    std::uint8_t version = 0x0C;
    std::uint16_t codePage = 1250;
    bool keyed = false;
    std::string password = {};
    std::uint32_t blockSize = 0;
    std::uint32_t recordsPerBlockLimit = 0;

    paradox::WriterOptions Options() const
    {
        paradox::WriterOptions o;
        o.fields = fields;
        o.version = version;
        o.codePage = codePage;
        o.keyed = keyed;
        o.password = password;
        o.blockSize = blockSize;
        o.recordsPerBlockLimit = recordsPerBlockLimit;
        return o;
    }
};

using Records = std::vector<fixtures::Record>;

// The idioms of a small dictionary, with the Polish letters in Windows-1250.
const Records kIdioms = {
    {"Ani be, ani me", "Nic nie powiedzie\xE6"},
    {"Kupowa\xE6 kota w worku", "Kupowa\xE6 co\x9C bez sprawdzenia"},
    {"Mie\xE6 muchy w nosie", "By\xE6 w z\xB3ym humorze"},
    {"Wpu\x9C\x63i\xE6 kogo\x9C w maliny", "Oszuka\xE6 kogo\x9C"},
    {"", ""},
    {"   ", "  spacje po obu stronach  "},
    {std::string(60, 'x'), std::string(100, 'y')},
};

std::string Repeat(const std::string& s, std::size_t count)
{
    std::string out;
    for (std::size_t i = 0; i < count; ++i)
        out += s;
    return out;
}

} // namespace

Q_DECLARE_METATYPE(Shape)
Q_DECLARE_METATYPE(Records)
Q_DECLARE_METATYPE(paradox::Fault)

class TestWriter : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void recodesOtherCodePages();
    void nonCharacterField();
    void picksALargerBlockForWideRecords();
    void refusesBadInput_data();
    void refusesBadInput();
    void saveReplacesAtomically();
    void failedSaveLeavesNothing();
};

void TestWriter::roundTrip_data()
{
    using fixtures::Alpha;
    QTest::addColumn<Shape>("shape");
    QTest::addColumn<Records>("records");

    const std::vector<paradox::WriterField> idiom = {Alpha("Idiom", 60), Alpha("Znaczenie", 100)};
    QTest::newRow("dictionary shape") << Shape{.fields = idiom} << kIdioms;
    QTest::newRow("encrypted") << Shape{.fields = idiom, .password = "idiomaticus"} << kIdioms;
    QTest::newRow("keyed") << Shape{.fields = idiom, .keyed = true} << kIdioms;
    QTest::newRow("keyed, encrypted, 5.x")
        << Shape{.fields = idiom, .version = 0x0B, .keyed = true, .password = "maliny"} << kIdioms;
    QTest::newRow("4.x") << Shape{.fields = idiom, .version = 0x09} << kIdioms;
    QTest::newRow("3.0, encrypted") << Shape{.fields = idiom, .version = 0x03, .password = "123"} << kIdioms;
    QTest::newRow("3.5, encrypted") << Shape{.fields = idiom, .version = 0x04, .password = "123"} << kIdioms;
    QTest::newRow("code page 852, encrypted")
        << Shape{.fields = idiom, .codePage = 852, .password = "w\xA5\xBE"} << kIdioms;
    QTest::newRow("wider fields")
        << Shape{.fields = {Alpha("Idiom", 255), Alpha("Znaczenie", 255), Alpha("Uwagi", 1)}}
        << Records{{Repeat("\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF", 28) + "abc", std::string(255, 'z'), "!"},
                   {"", "", ""}};
    QTest::newRow("without Znaczenie")
        << Shape{.fields = {Alpha("Idiom", 60)}} << Records{{"Gruszki na wierzbie"}};
    QTest::newRow("empty table") << Shape{.fields = idiom} << Records{};
    Records many;
    for (int i = 0; i < 500; ++i)
        many.push_back({"idiom " + std::to_string(i), Repeat("z", static_cast<std::size_t>(i % 101))});
    QTest::newRow("many small blocks, encrypted")
        << Shape{.fields = idiom, .password = "abcdefghijk", .blockSize = 1024, .recordsPerBlockLimit = 3}
        << many;
    QTest::newRow("32 KiB blocks") << Shape{.fields = idiom, .password = "x", .blockSize = 32768} << many;
}

void TestWriter::roundTrip()
{
    QFETCH(Shape, shape);
    QFETCH(Records, records);
    QTemporaryDir dir;
    const QString path = fixtures::WriteTable(dir, "t.db", shape.Options(), records);

    paradox::Table table(path.toStdString());
    const paradox::Header& h = table.header();
    QCOMPARE(int(h.version), int(shape.version));
    QCOMPARE(int(h.fileType), shape.keyed ? 0 : 2);
    QCOMPARE(int(h.keyFieldCount), shape.keyed ? 1 : 0);
    QCOMPARE(int(h.codePage), shape.version >= 0x05 ? int(shape.codePage) : 0);
    QCOMPARE(table.encrypted(), !shape.password.empty());
    QCOMPARE(h.fields.size(), shape.fields.size());
    for (std::size_t f = 0; f < shape.fields.size(); ++f) {
        QCOMPARE(h.fields[f].name, shape.fields[f].name);
        QCOMPARE(int(h.fields[f].size), int(shape.fields[f].size));
    }
    if (!shape.password.empty())
        QVERIFY(!table.Accepts(shape.password + "x"));

    table.Unlock(shape.password);
    QCOMPARE(table.recordCount(), static_cast<std::uint32_t>(records.size()));
    for (std::size_t r = 0; r < records.size(); ++r)
        for (std::size_t f = 0; f < shape.fields.size(); ++f)
            QVERIFY2(table.AlphaBytes(static_cast<std::uint32_t>(r), static_cast<int>(f)) == records[r][f],
                     qPrintable(QString("record %1, field %2").arg(r).arg(f)));
}

// The table's own code page is turned into Windows-1250 on reading.
void TestWriter::recodesOtherCodePages()
{
    QTemporaryDir dir;
    paradox::WriterOptions options = fixtures::IdiomOptions();
    options.codePage = 852;
    // "Żółw" in code page 852 and a box-drawing character that Windows-1250 lacks.
    const QString path = fixtures::WriteTable(dir, "t.db", options, {{"\xBD\xA2\x88w \xC5", ""}});
    paradox::Table table(path.toStdString());
    table.Unlock({});
    std::string value;
    table.ReadAlpha(0, 0, value);
    QCOMPARE(QByteArray::fromStdString(value), QByteArray("\xAF\xF3\xB3w ?"));
}

void TestWriter::nonCharacterField()
{
    QTemporaryDir dir;
    paradox::WriterOptions options;
    options.fields = {{"Idiom", paradox::kLong, 4}, fixtures::Alpha("Znaczenie", 100)};
    const QString path =
        fixtures::WriteTable(dir, "t.db", options, {{std::string("\x80\0\0\x01", 4), "jeden"}});
    paradox::Table table(path.toStdString());
    table.Unlock({});
    QCOMPARE(table.FieldIndex("idiom"), 0);
    try {
        table.AlphaBytes(0, 0);
        QFAIL("a numeric field read as text");
    } catch (const paradox::Error& e) {
        QCOMPARE(QString(e.what()), "field \"Idiom\" is not a character field");
    }
    QVERIFY(table.AlphaBytes(0, 1) == "jeden");
}

void TestWriter::picksALargerBlockForWideRecords()
{
    paradox::WriterOptions options;
    for (int i = 0; i < 9; ++i)
        options.fields.push_back(fixtures::Alpha("F" + std::to_string(i), 250)); // 2250 bytes
    const paradox::Table table(fixtures::BuildTable(options, {}));
    QCOMPARE(table.header().blockSize, 4096u);
}

void TestWriter::refusesBadInput_data()
{
    QTest::addColumn<Shape>("shape");
    QTest::addColumn<Records>("records");
    QTest::addColumn<paradox::Fault>("fault");
    using fixtures::Alpha;
    using enum paradox::Fault;
    QTest::newRow("value longer than its field")
        << Shape{.fields = {Alpha("Idiom", 5)}} << Records{{"123456"}} << ValueTooLong;
    QTest::newRow("too few values") << Shape{.fields = {Alpha("Idiom", 5), Alpha("Znaczenie", 5)}}
                                    << Records{{"a"}} << BadDefinition;
    QTest::newRow("no fields") << Shape{} << Records{} << BadDefinition;
    QTest::newRow("alpha field of size 0")
        << Shape{.fields = {Alpha("Idiom", 0)}} << Records{} << BadDefinition;
    QTest::newRow("unknown code page")
        << Shape{.fields = {Alpha("Idiom", 5)}, .codePage = 1251} << Records{} << BadDefinition;
    QTest::newRow("version 0x0D") << Shape{.fields = {Alpha("Idiom", 5)}, .version = 0x0D} << Records{}
                                  << BadDefinition;
    QTest::newRow("block size 5 KiB")
        << Shape{.fields = {Alpha("Idiom", 5)}, .blockSize = 5120} << Records{} << BadDefinition;
    QTest::newRow("record wider than the block")
        << Shape{.fields = {Alpha("A", 255), Alpha("B", 255), Alpha("C", 255), Alpha("D", 255),
                            Alpha("E", 255)},
                 .blockSize = 1024}
        << Records{} << BadDefinition;
}

void TestWriter::refusesBadInput()
{
    QFETCH(Shape, shape);
    QFETCH(Records, records);
    QFETCH(paradox::Fault, fault);
    try {
        fixtures::BuildTable(shape.Options(), records);
        QFAIL("the writer took it");
    } catch (const paradox::Error& e) {
        QCOMPARE(e.fault(), fault);
    }
}

void TestWriter::saveReplacesAtomically()
{
    QTemporaryDir dir;
    const QString path = fixtures::WriteTable(dir, "Plinor.db", fixtures::IdiomOptions(), {{"stary", ""}});
    fixtures::WriteTable(dir, "Plinor.db", fixtures::IdiomOptions(), {{"nowy", ""}, {"drugi", ""}});
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Plinor.db"});
    paradox::Table table(path.toStdString());
    table.Unlock({});
    QCOMPARE(table.recordCount(), 2u);
    QCOMPARE(QFile(path).permissions() & QFile::ReadOther, QFile::ReadOther);
}

void TestWriter::failedSaveLeavesNothing()
{
    QTemporaryDir dir;
    const paradox::Writer writer(fixtures::IdiomOptions());
    try {
        writer.Save((dir.path() + "/missing/Plinor.db").toStdString());
        QFAIL("saved into a missing folder");
    } catch (const paradox::Error& e) {
        QCOMPARE(e.fault(), paradox::Fault::CannotWrite);
        QCOMPARE(e.subject(), (dir.path() + "/missing/Plinor.db").toStdString());
    }
    QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    // A directory where the table should go: the rename fails, the temporary goes away.
    QVERIFY(QDir(dir.path()).mkdir("Plinor.db"));
    QVERIFY_THROWS_EXCEPTION(paradox::Error, writer.Save((dir.path() + "/Plinor.db").toStdString()));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Plinor.db"});
}

QTEST_APPLESS_MAIN(TestWriter)
#include "TestWriter.moc"
