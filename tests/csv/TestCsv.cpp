#include "csv/Csv.h"

#include <QTest>

using Rows = QList<QStringList>;

namespace {

Rows ReadAll(const QByteArray& text, QList<int>* lines = nullptr)
{
    const std::string content = text.toStdString();
    csv::Reader reader(content);
    csv::Row row;
    Rows rows;
    while (reader.Next(row)) {
        QStringList fields;
        for (const std::string& f : row.fields)
            fields << QString::fromStdString(f);
        rows << fields;
        if (lines)
            *lines << static_cast<int>(row.line);
    }
    return rows;
}

} // namespace

class TestCsv : public QObject
{
    Q_OBJECT

private slots:
    void parses_data();
    void parses();
    void rowsKnowTheirLine();
    void refuses_data();
    void refuses();
};

void TestCsv::parses_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Rows>("rows");
    QTest::newRow("plain") << QByteArray("Idiom,Znaczenie\na,b\n")
                           << Rows{{"Idiom", "Znaczenie"}, {"a", "b"}};
    QTest::newRow("CRLF") << QByteArray("a,b\r\nc,d\r\n") << Rows{{"a", "b"}, {"c", "d"}};
    QTest::newRow("no final line break") << QByteArray("a,b\nc,d") << Rows{{"a", "b"}, {"c", "d"}};
    QTest::newRow("quoted comma") << QByteArray("\"Ani be, ani me\",x\n") << Rows{{"Ani be, ani me", "x"}};
    QTest::newRow("doubled quote") << QByteArray("\"Powiedzia\xC5\x82 \"\"nie\"\"\",x\n")
                                   << Rows{{u"Powiedział \"nie\""_qs, "x"}};
    QTest::newRow("line break in quotes") << QByteArray("\"a\nb\",\"c\r\nd\"\n") << Rows{{"a\nb", "c\r\nd"}};
    QTest::newRow("empty quoted") << QByteArray("\"\",x\n") << Rows{{"", "x"}};
    QTest::newRow("empty fields") << QByteArray(",\n") << Rows{{"", ""}};
    QTest::newRow("trailing comma at the end") << QByteArray("a,") << Rows{{"a", ""}};
    QTest::newRow("spaces kept") << QByteArray(" a , b \n") << Rows{{" a ", " b "}};
    QTest::newRow("blank line") << QByteArray("a\n\nb\n") << Rows{{"a"}, {""}, {"b"}};
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBFIdiom,Znaczenie\n")
                                     << Rows{{"Idiom", "Znaczenie"}};
    QTest::newRow("empty text") << QByteArray() << Rows{};
}

void TestCsv::parses()
{
    QFETCH(QByteArray, text);
    QFETCH(Rows, rows);
    QCOMPARE(ReadAll(text), rows);
}

void TestCsv::rowsKnowTheirLine()
{
    QList<int> lines;
    ReadAll("h,h\n\"two\nlines\",x\nnext,y\r\nlast,z", &lines);
    QCOMPARE(lines, (QList<int>{1, 2, 4, 5}));
}

void TestCsv::refuses_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    QTest::newRow("unclosed quote") << QByteArray("a,b\n\"never\nclosed,x\n") << 2;
    QTest::newRow("text after a closing quote") << QByteArray("a,b\nc,\"d\"e\n") << 2;
    QTest::newRow("quote inside a plain field") << QByteArray("a,b\n\nc,d\"\n") << 3;
}

void TestCsv::refuses()
{
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    try {
        ReadAll(text);
        QFAIL("malformed CSV was read");
    } catch (const csv::ParseError& e) {
        QCOMPARE(static_cast<int>(e.line()), line);
        QVERIFY2(QString(e.what()).startsWith(QString("line %1: ").arg(line)), e.what());
    }
}

QTEST_APPLESS_MAIN(TestCsv)
#include "TestCsv.moc"
