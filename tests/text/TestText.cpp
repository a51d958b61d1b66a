#include "text/CodePage.h"
#include "text/Cp1250.h"
#include "text/QtCp1250.h"

#include <QTest>

using namespace std::string_literals;

class TestText : public QObject
{
    Q_OBJECT
private slots:
    void trim_data();
    void trim();
    void fold_data();
    void fold();
    void foldIsIdempotentAndKeepsLength();
    void unicodeRoundTrip();
    void refusesCharactersOutsideCp1250_data();
    void refusesCharactersOutsideCp1250();
    void recodesTableCodePages_data();
    void recodesTableCodePages();
};

void TestText::trim_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("blanks only") << QByteArray(" \t\r\n\x01 ", 6) << QByteArray();
    QTest::newRow("NUL and control bytes") << QByteArray("\0\x1f kot\x20\0", 8) << QByteArray("kot");
    QTest::newRow("inner blanks stay") << QByteArray("  kot  w\tworku ") << QByteArray("kot  w\tworku");
    QTest::newRow("DEL stays") << QByteArray("\x7fkot\x7f") << QByteArray("\x7fkot\x7f");
    QTest::newRow("no-break space stays") << QByteArray("\xa0kot\xa0") << QByteArray("\xa0kot\xa0");
}

void TestText::trim()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    std::string_view trimmed = text::Trim(std::string_view(input.constData(), input.size()));
    QCOMPARE(QByteArray(trimmed.data(), static_cast<qsizetype>(trimmed.size())), expected);
}

void TestText::fold_data()
{
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    QTest::newRow("a") << 0x61 << 0x41;
    QTest::newRow("z") << 0x7A << 0x5A;
    QTest::newRow("ą") << 0xB9 << 0xA5;
    QTest::newRow("ć") << 0xE6 << 0xC6;
    QTest::newRow("ę") << 0xEA << 0xCA;
    QTest::newRow("ł") << 0xB3 << 0xA3;
    QTest::newRow("ń") << 0xF1 << 0xD1;
    QTest::newRow("ó") << 0xF3 << 0xD3;
    QTest::newRow("ś") << 0x9C << 0x8C;
    QTest::newRow("ź") << 0x9F << 0x8F;
    QTest::newRow("ż") << 0xBF << 0xAF;
    QTest::newRow("š") << 0x9A << 0x8A;
    QTest::newRow("ť") << 0x9D << 0x8D;
    QTest::newRow("ž") << 0x9E << 0x8E;
    QTest::newRow("ş") << 0xBA << 0xAA;
    QTest::newRow("ľ") << 0xBE << 0xBC;
    QTest::newRow("ŕ") << 0xE0 << 0xC0;
    QTest::newRow("ţ") << 0xFE << 0xDE;
    QTest::newRow("÷ stays") << 0xF7 << 0xF7;
    QTest::newRow("µ stays") << 0xB5 << 0xB5;
    QTest::newRow("ß stays") << 0xDF << 0xDF;
    QTest::newRow("ˇ stays") << 0xA1 << 0xA1;
    QTest::newRow("digit stays") << 0x37 << 0x37;
    QTest::newRow("capital Ż stays") << 0xAF << 0xAF;
}

void TestText::fold()
{
    QFETCH(int, lower);
    QFETCH(int, upper);
    QCOMPARE(int(text::FoldByte(static_cast<unsigned char>(lower))), upper);
}

void TestText::foldIsIdempotentAndKeepsLength()
{
    int changed = 0;
    for (int c = 0; c < 256; ++c) {
        unsigned char once = text::FoldByte(static_cast<unsigned char>(c));
        QCOMPARE(text::FoldByte(once), once);
        changed += once != c;
    }
    // 26 ASCII letters, 30 of 0xE0-0xFE and the ten letters folded outside those ranges.
    QCOMPARE(changed, 26 + 30 + 10);
    QCOMPARE(text::Fold("\xbf\xf3\xa3W kot"s), "\xaf\xd3\xa3W KOT"s);
}

void TestText::unicodeRoundTrip()
{
    const QString polish = QStringLiteral("Zażółć gęślą jaźń ŻÓŁĆ");
    auto bytes = text::ToCp1250(polish);
    QVERIFY(bytes);
    QCOMPARE(text::ToUnicode(*bytes), polish);
    for (int c = 0; c < 256; ++c) {
        std::string one(1, static_cast<char>(c));
        QCOMPARE(text::ToCp1250(text::ToUnicode(one)).value_or(""), one);
    }
}

void TestText::refusesCharactersOutsideCp1250_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("firstBad");
    QTest::newRow("Polish only") << QStringLiteral("żółw") << -1;
    QTest::newRow("euro sign is in the code page") << QStringLiteral("5 €") << -1;
    QTest::newRow("CJK") << QStringLiteral("kot 漢") << 4;
    QTest::newRow("Cyrillic") << QStringLiteral("Жук") << 0;
    QTest::newRow("emoji outside the BMP") << QStringLiteral("a😀b") << 1;
}

void TestText::refusesCharactersOutsideCp1250()
{
    QFETCH(QString, input);
    QFETCH(int, firstBad);
    QCOMPARE(text::FirstUnencodable(input), qsizetype(firstBad));
    QCOMPARE(text::ToCp1250(input).has_value(), firstBad < 0);
}

void TestText::recodesTableCodePages_data()
{
    QTest::addColumn<int>("codePage");
    QTest::addColumn<int>("byte");
    QTest::addColumn<QString>("expected");
    QTest::newRow("852 ł") << 852 << 0x88 << QStringLiteral("ł");
    QTest::newRow("852 Ż") << 852 << 0xBD << QStringLiteral("Ż");
    QTest::newRow("852 ą") << 852 << 0xA5 << QStringLiteral("ą");
    QTest::newRow("437 é") << 437 << 0x82 << QStringLiteral("é");
    QTest::newRow("437 box drawing has no 1250 byte") << 437 << 0xC9 << QStringLiteral("?");
    QTest::newRow("1252 ä") << 1252 << 0xE4 << QStringLiteral("ä");
    QTest::newRow("1252 ñ is missing") << 1252 << 0xF1 << QStringLiteral("?");
    QTest::newRow("857 Ş") << 857 << 0x9E << QStringLiteral("Ş");
    QTest::newRow("866 Ж is missing") << 866 << 0x86 << QStringLiteral("?");
}

void TestText::recodesTableCodePages()
{
    QFETCH(int, codePage);
    QFETCH(int, byte);
    QFETCH(QString, expected);
    QVERIFY(text::IsKnownCodePage(codePage));
    const text::ByteMap* map = text::RecodeToCp1250(codePage);
    QVERIFY(map);
    QCOMPARE(text::ToUnicode(std::string(1, static_cast<char>((*map)[byte]))), expected);
    QVERIFY(text::IsPassThrough(1250) && text::IsPassThrough(0));
    QVERIFY(!text::IsKnownCodePage(936));
}

QTEST_GUILESS_MAIN(TestText)
#include "TestText.moc"
