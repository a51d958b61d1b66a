// The engine on genuine tables written by Paradox and the BDE (see the samples' MANIFEST.md).

#include "paradox/Error.h"
#include "paradox/Table.h"
#include "text/QtCp1250.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString Sample(const QString& name)
{
    return QDir(QStringLiteral(WERTAL_SAMPLES_DIR)).filePath(name);
}

paradox::Table Open(const QString& name, const QByteArray& password = {})
{
    paradox::Table table(Sample(name).toStdString());
    table.Unlock(password.toStdString());
    return table;
}

int Field(const paradox::Table& table, const QString& name)
{
    const int index = table.FieldIndex(name.toStdString());
    if (index < 0)
        throw paradox::Error(paradox::Fault::NoSuchField, "no field " + name.toStdString());
    return index;
}

} // namespace

class TestParadoxTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void header_data();
    void header();
    void recordCount_data();
    void recordCount();
    void values_data();
    void values();
    void followsTheBlockChain();
    void passwords_data();
    void passwords();
    void findsFieldsRegardlessOfCase();
    void refusesNonCharacterFields();
    void refusesIndexFiles();
    void opensReadOnlyFileAndLeavesItAlone();
};

void TestParadoxTable::initTestCase()
{
    if (!QFileInfo::exists(Sample("MANIFEST.md")))
        QSKIP("the genuine sample tables are not present");
}

void TestParadoxTable::header_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("headerSize");
    QTest::addColumn<int>("blockSize");
    QTest::addColumn<int>("codePage");
    QTest::addColumn<int>("fileType");
    QTest::addColumn<int>("fieldCount");
    QTest::addColumn<quint32>("key");
    QTest::newRow("3.0, header not rounded") << "SYMBOLS.DB" << 0x03 << 201 << 1024 << 0 << 2 << 2 << 0u;
    QTest::newRow("3.5, key at 0x25")
        << "encrypted35.db" << 0x04 << 2048 << 2048 << 0 << 2 << 2 << 0x0A25E09Au;
    QTest::newRow("4.x keyed") << "country.db" << 0x09 << 2048 << 2048 << 850 << 0 << 5 << 0u;
    QTest::newRow("5.x, key at 0x5C")
        << "encrypted.db" << 0x0B << 2048 << 2048 << 850 << 2 << 2 << 0x0A25E09Au;
    QTest::newRow("5.x, 4 KiB blocks") << "UYE.DB" << 0x0B << 2048 << 4096 << 857 << 0 << 2 << 0u;
    QTest::newRow("7.x, 16 KiB blocks") << "AREACODES.DB" << 0x0C << 2048 << 16384 << 1252 << 0 << 3 << 0u;
    QTest::newRow("7.x, 4096-byte header") << "MEMBRE.DB" << 0x0C << 4096 << 16384 << 437 << 0 << 92 << 0u;
    QTest::newRow("7.x, every field type")
        << "TypSammlung.DB" << 0x0C << 2048 << 2048 << 1252 << 0 << 14 << 0u;
}

void TestParadoxTable::header()
{
    QFETCH(QString, file);
    QFETCH(int, version);
    QFETCH(int, headerSize);
    QFETCH(int, blockSize);
    QFETCH(int, codePage);
    QFETCH(int, fileType);
    QFETCH(int, fieldCount);
    QFETCH(quint32, key);
    const paradox::Table table(Sample(file).toStdString());
    const paradox::Header& h = table.header();
    QCOMPARE(int(h.version), version);
    QCOMPARE(int(h.headerSize), headerSize);
    QCOMPARE(h.blockSize, static_cast<std::uint32_t>(blockSize));
    QCOMPARE(int(h.codePage), codePage);
    QCOMPARE(int(h.fileType), fileType);
    QCOMPARE(h.fields.size(), static_cast<std::size_t>(fieldCount));
    QCOMPARE(h.encryptionKey, key);
}

void TestParadoxTable::recordCount_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<int>("count");
    QTest::newRow("encrypted, 7.x") << "sifreli.db" << QByteArray("deneme") << 6;
    QTest::newRow("block chain out of file order") << "PCL.DB" << QByteArray() << 161;
    QTest::newRow("314 blocks") << "of.db" << QByteArray() << 2197;
    QTest::newRow("free blocks outside the chain") << "TAKSIT.DB" << QByteArray() << 19;
    QTest::newRow("empty table, header only") << "paradox-ascii.db" << QByteArray() << 0;
    QTest::newRow("16 KiB blocks") << "AREACODES.DB" << QByteArray() << 370;
}

void TestParadoxTable::recordCount()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, password);
    QFETCH(int, count);
    QCOMPARE(Open(file, password).recordCount(), static_cast<std::uint32_t>(count));
}

void TestParadoxTable::values_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("record"); // -1: the last one
    QTest::addColumn<QString>("expected");

    QTest::newRow("encrypted 7.x, first") << "sifreli.db" << QByteArray("deneme") << "Ad" << 0 << "ayse";
    QTest::newRow("encrypted 7.x, last") << "sifreli.db" << QByteArray("deneme") << "Ad" << -1 << "okyay";
    QTest::newRow("encrypted 5.x") << "encrypted.db" << QByteArray("123") << "Text" << -1 << "Last one";
    QTest::newRow("encrypted 3.5") << "encrypted35.db" << QByteArray("123") << "B" << 1 << "Test2";
    QTest::newRow("3.0, first") << "SYMBOLS.DB" << QByteArray() << "Parameter" << 0 << "ECMA-94 Latin 1";
    QTest::newRow("3.0, last") << "SYMBOLS.DB" << QByteArray() << "Parameter" << -1 << "Roman 8";
    QTest::newRow("3.0, second field") << "SYMBOLS.DB" << QByteArray() << "Command" << 2 << "1U";
    QTest::newRow("value filling A30, no NUL")
        << "PCL.DB" << QByteArray() << "Parameter" << 125 << "# Degrees of Rotation (0,90..)";
    QTest::newRow("value filling A1") << "PCL.DB" << QByteArray() << "DJ" << 0 << "X";
    QTest::newRow("blank value") << "PCL.DB" << QByteArray() << "Command Sub-type" << 0 << "";
    QTest::newRow("keyed 4.x, key order") << "country.db" << QByteArray() << "Name" << -1 << "Venezuela";
    QTest::newRow("keyed 4.x, third field")
        << "country.db" << QByteArray() << "Capital" << 0 << "Buenos Aires";
    QTest::newRow("cp857 Ş") << "UYE.DB" << QByteArray() << "ADI" << 1 << u"AYŞE YILMAZ"_qs;
    QTest::newRow("cp857 ş, ü") << "yazarlar.DB" << QByteArray() << "YazarAdi" << 0 << u"Ayşe Kulin"_qs;
    QTest::newRow("cp857 ı lacks 1250") << "yazarlar.DB" << QByteArray() << "YazarAdi" << 3 << "R?fat Ilgaz";
    QTest::newRow("cp857 ğ lacks 1250")
        << "yazarlar.DB" << QByteArray() << "YazarAdi" << 9 << u"Do?an Cücelo?lu"_qs;
    QTest::newRow("cp1252, 16 KiB blocks") << "AREACODES.DB" << QByteArray() << "Cities" << -1 << "Saginaw";
    QTest::newRow("cp437 é") << "MEMBRE.DB" << QByteArray() << "Adresse1" << 1 << u"16 rue Blériot"_qs;
    QTest::newRow("cp437 ô") << "MEMBRE.DB" << QByteArray() << "Adresse1" << 2
                             << u"22 rue Raymond Patenôtre"_qs;
    QTest::newRow("every field type")
        << "TypSammlung.DB" << QByteArray() << "Alpha" << 0 << "AAA Irgendein Text";
}

void TestParadoxTable::values()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, password);
    QFETCH(QString, field);
    QFETCH(int, record);
    QFETCH(QString, expected);
    const paradox::Table table = Open(file, password);
    const std::uint32_t r = record < 0 ? table.recordCount() - 1 : static_cast<std::uint32_t>(record);
    std::string value;
    table.ReadAlpha(r, Field(table, field), value);
    QCOMPARE(text::ToUnicode(value), expected);
}

// PCL.DB's chain runs 1, 2, 3, 4, 34, 5, ...; in chain order its command types come grouped
// and sorted, in file order they would not.
void TestParadoxTable::followsTheBlockChain()
{
    const paradox::Table table = Open("PCL.DB");
    const int type = Field(table, "Command Type");
    std::string previous;
    std::string current;
    for (std::uint32_t r = 0; r < table.recordCount(); ++r) {
        table.ReadAlpha(r, type, current);
        QVERIFY2(previous <= current,
                 qPrintable(QString("record %1: %2 after %3")
                                .arg(r)
                                .arg(QString::fromStdString(current), QString::fromStdString(previous))));
        previous = current;
    }
}

void TestParadoxTable::passwords_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("right") << "sifreli.db" << QByteArray("deneme") << true;
    QTest::newRow("other case") << "sifreli.db" << QByteArray("Deneme") << false;
    QTest::newRow("trailing space") << "sifreli.db" << QByteArray("deneme ") << false;
    QTest::newRow("none") << "sifreli.db" << QByteArray() << false;
    QTest::newRow("3.5, right") << "encrypted35.db" << QByteArray("123") << true;
    QTest::newRow("3.5, wrong") << "encrypted35.db" << QByteArray("1234") << false;
    QTest::newRow("not encrypted, any") << "country.db" << QByteArray("deneme") << true;
    QTest::newRow("not encrypted, none") << "country.db" << QByteArray() << true;
}

void TestParadoxTable::passwords()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, password);
    QFETCH(bool, accepted);
    paradox::Table table(Sample(file).toStdString());
    QCOMPARE(table.Accepts(password.toStdString()), accepted);
    try {
        table.Unlock(password.toStdString());
        QVERIFY(accepted);
        QVERIFY(table.unlocked());
    } catch (const paradox::Error& e) {
        QVERIFY(!accepted);
        QCOMPARE(QString(e.what()), "wrong password");
        QVERIFY(!table.unlocked());
        QCOMPARE(table.recordCount(), 0u);
    }
}

void TestParadoxTable::findsFieldsRegardlessOfCase()
{
    const paradox::Table membre(Sample("MEMBRE.DB").toStdString());
    QCOMPARE(membre.FieldIndex("Nom"), 3);
    QCOMPARE(membre.FieldIndex("NOM"), 3);
    QCOMPARE(membre.FieldIndex("nOm"), 3);
    QCOMPARE(membre.FieldIndex("No"), -1);
    QCOMPARE(membre.FieldIndex("Nom "), -1);
    // Names in the table's code page compare byte for byte.
    const paradox::Table types(Sample("TypSammlung.DB").toStdString());
    QCOMPARE(types.FieldIndex("W\xE4hrung"), 2);
    QCOMPARE(types.FieldIndex("w\xE4HRUNG"), 2);
}

void TestParadoxTable::refusesNonCharacterFields()
{
    const paradox::Table table = Open("TypSammlung.DB");
    QVERIFY_THROWS_EXCEPTION(paradox::Error, table.AlphaBytes(0, Field(table, "Numerisch")));
    QVERIFY_THROWS_EXCEPTION(paradox::Error, table.AlphaBytes(0, 14));
    QVERIFY_THROWS_EXCEPTION(paradox::Error, table.AlphaBytes(5, Field(table, "Alpha")));
}

void TestParadoxTable::refusesIndexFiles()
{
    try {
        paradox::Table table(Sample("sifreli.PX").toStdString());
        QFAIL("an index file opened as a table");
    } catch (const paradox::Error& e) {
        QVERIFY2(QString(e.what()).contains("not a Paradox data table"), e.what());
    }
}

void TestParadoxTable::opensReadOnlyFileAndLeavesItAlone()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sifreli.db");
    QVERIFY(QFile::copy(Sample("sifreli.db"), path));
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    const QDateTime modified = QFileInfo(path).lastModified();

    paradox::Table table(path.toStdString());
    table.Unlock("deneme");
    QCOMPARE(table.recordCount(), 6u);

    file.seek(0);
    QCOMPARE(file.readAll(), before);
    QCOMPARE(QFileInfo(path).lastModified(), modified);
}

QTEST_APPLESS_MAIN(TestParadoxTable)
#include "TestParadoxTable.moc"
