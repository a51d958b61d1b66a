// plinor-mktable, run as a program on small CSV files.

#include "ToolRun.h"
#include "paradox/Error.h"
#include "paradox/Table.h"
#include "text/QtCp1250.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using Rows = QList<QStringList>;

namespace {

struct Run
{
    int exitCode = -1;
    QString errors;
};

void WriteFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

Run MkTable(const QStringList& arguments)
{
    const ToolRun run = RunMkTable(arguments);
    return {run.started && run.exitStatus == QProcess::NormalExit ? run.exitCode : -1,
            QString::fromUtf8(run.err)};
}

QStringList Files(const QTemporaryDir& dir)
{
    QStringList files = QDir(dir.path()).entryList(QDir::Files);
    files.sort();
    return files;
}

Rows ReadTable(const QString& path, const QByteArray& password = {})
{
    paradox::Table table(path.toStdString());
    table.Unlock(password.toStdString());
    const int idiom = table.FieldIndex("Idiom");
    const int meaning = table.FieldIndex("Znaczenie");
    Rows rows;
    std::string value;
    for (std::uint32_t r = 0; r < table.recordCount(); ++r) {
        QStringList row;
        for (int field : {idiom, meaning}) {
            table.ReadAlpha(r, field, value);
            row << text::ToUnicode(value);
        }
        rows << row;
    }
    return rows;
}

} // namespace

class TestMkTable : public QObject
{
    Q_OBJECT

private slots:
    void builds_data();
    void builds();
    void refuses_data();
    void refuses();
    void encryptsWithThePasswordFile_data();
    void encryptsWithThePasswordFile();
    void refusesAnEmptyPassword();
    void failureKeepsAnOlderTable();
};

void TestMkTable::builds_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<Rows>("rows");
    QTest::newRow("Polish letters") << QByteArray("Idiom,Znaczenie\n"
                                                  "Mieć muchy w nosie,Być w złym humorze\n"
                                                  "Żółć się w nim gotuje,Ąę ćń śź\n")
                                    << Rows{{u"Mieć muchy w nosie"_qs, u"Być w złym humorze"_qs},
                                            {u"Żółć się w nim gotuje"_qs, u"Ąę ćń śź"_qs}};
    QTest::newRow("quoting") << QByteArray("Idiom,Znaczenie\r\n"
                                           "\"Ani be, ani me\",\"Powiedzieć \"\"nic\"\"\"\r\n"
                                           "\"Dwie\nlinie\",\"\"\r\n")
                             << Rows{{"Ani be, ani me", u"Powiedzieć \"nic\""_qs}, {"Dwie\nlinie", ""}};
    QTest::newRow("blank lines skipped") << QByteArray("Idiom,Znaczenie\n\na,b\n\n") << Rows{{"a", "b"}};
    QTest::newRow("full widths") << QByteArray("Idiom,Znaczenie\n" + QByteArray(60, 'i') + "," +
                                               QByteArray(50, 'z') + QByteArray("ż").repeated(50) + "\n")
                                 << Rows{{QString(60, 'i'), QString(50, 'z') + QString(50, u'ż')}};
    QTest::newRow("header only") << QByteArray("Idiom,Znaczenie\n") << Rows{};
}

void TestMkTable::builds()
{
    QFETCH(QByteArray, csv);
    QFETCH(Rows, rows);
    QTemporaryDir dir;
    WriteFile(dir.filePath("in.csv"), csv);
    const QString out = dir.filePath("Plinor.db");
    const Run run = MkTable({dir.filePath("in.csv"), out});
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    QCOMPARE(ReadTable(out), rows);
}

void TestMkTable::refuses_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("message");
    QTest::newRow("idiom too long") << QByteArray("Idiom,Znaczenie\na,b\n\"x\ny\",z\n" + QByteArray(61, 'i') +
                                                  ",z\n")
                                    << "line 5: Idiom has 61 bytes in Windows-1250, more than its 60";
    QTest::newRow("meaning too long")
        << QByteArray("Idiom,Znaczenie\na," + QByteArray("ś").repeated(101) + "\n")
        << "line 2: Znaczenie has 101 bytes";
    QTest::newRow("character Windows-1250 lacks")
        << QByteArray("Idiom,Znaczenie\na,b\nc,Zrobione ✓\n") << u"line 3: Znaczenie holds \"✓\" (U+2713)"_qs;
    QTest::newRow("character outside the BMP")
        << QByteArray("Idiom,Znaczenie\nkot \xF0\x9F\x90\x88,b\n") << "line 2: Idiom holds";
    QTest::newRow("invalid UTF-8") << QByteArray("Idiom,Znaczenie\n\xC5,b\n")
                                   << "line 2: Idiom is not valid UTF-8";
    QTest::newRow("three fields") << QByteArray("Idiom,Znaczenie\na,b,c\n")
                                  << "line 2: expected 2 fields, found 3";
    QTest::newRow("one field") << QByteArray("Idiom,Znaczenie\na\n") << "line 2: expected 2 fields, found 1";
    QTest::newRow("bad header row") << QByteArray("Idiom;Znaczenie\na,b\n") << "line 1: the header row";
    QTest::newRow("header in other case") << QByteArray("idiom,znaczenie\na,b\n") << "line 1: the header row";
    QTest::newRow("unclosed quote") << QByteArray("Idiom,Znaczenie\na,b\n\"c,d\n")
                                    << "line 3: a quoted field";
    QTest::newRow("empty file") << QByteArray() << "is empty";
}

void TestMkTable::refuses()
{
    QFETCH(QByteArray, csv);
    QFETCH(QString, message);
    QTemporaryDir dir;
    WriteFile(dir.filePath("in.csv"), csv);
    const Run run = MkTable({dir.filePath("in.csv"), dir.filePath("Plinor.db")});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
    QCOMPARE(Files(dir), QStringList{"in.csv"});
}

void TestMkTable::encryptsWithThePasswordFile_data()
{
    QTest::addColumn<QByteArray>("passwordFile");
    QTest::addColumn<QByteArray>("password");
    QTest::newRow("LF") << QByteArray("idiomaticus\n") << QByteArray("idiomaticus");
    QTest::newRow("CRLF") << QByteArray("idiomaticus\r\n") << QByteArray("idiomaticus");
    QTest::newRow("no line break") << QByteArray("idiomaticus") << QByteArray("idiomaticus");
    QTest::newRow("only the first line") << QByteArray("pierwsza\ndruga\n") << QByteArray("pierwsza");
    QTest::newRow("spaces belong to it") << QByteArray(" z spacj\xC4\x85 \n") << QByteArray(" z spacj\xB9 ");
}

void TestMkTable::encryptsWithThePasswordFile()
{
    QFETCH(QByteArray, passwordFile);
    QFETCH(QByteArray, password);
    QTemporaryDir dir;
    WriteFile(dir.filePath("in.csv"), "Idiom,Znaczenie\nGruszki na wierzbie,Obietnice bez pokrycia\n");
    WriteFile(dir.filePath("password"), passwordFile);
    const QString out = dir.filePath("Plinor.db");
    const Run run = MkTable({"--password-file", dir.filePath("password"), dir.filePath("in.csv"), out});
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));

    paradox::Table table(out.toStdString());
    QVERIFY(table.encrypted());
    QVERIFY(!table.Accepts(""));
    if (passwordFile != password)
        QVERIFY(!table.Accepts(passwordFile.toStdString()));
    QVERIFY(table.Accepts(password.toStdString()));
    QCOMPARE(ReadTable(out, password), (Rows{{"Gruszki na wierzbie", "Obietnice bez pokrycia"}}));
}

void TestMkTable::refusesAnEmptyPassword()
{
    QTemporaryDir dir;
    WriteFile(dir.filePath("in.csv"), "Idiom,Znaczenie\na,b\n");
    WriteFile(dir.filePath("password"), "\nidiomaticus\n");
    const Run run = MkTable(
        {"--password-file", dir.filePath("password"), dir.filePath("in.csv"), dir.filePath("Plinor.db")});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.errors.contains("is empty"), qPrintable(run.errors));
    QVERIFY(!QFileInfo::exists(dir.filePath("Plinor.db")));
}

void TestMkTable::failureKeepsAnOlderTable()
{
    QTemporaryDir dir;
    const QString out = dir.filePath("Plinor.db");
    WriteFile(dir.filePath("good.csv"), "Idiom,Znaczenie\nBułka z masłem,Coś łatwego\n");
    WriteFile(dir.filePath("bad.csv"), "Idiom,Znaczenie\nBułka z masłem,Coś łatwego\n\"niedomknięty\n");
    QCOMPARE(MkTable({dir.filePath("good.csv"), out}).exitCode, 0);
    QCOMPARE(MkTable({dir.filePath("bad.csv"), out}).exitCode, 2);
    QCOMPARE(ReadTable(out), (Rows{{u"Bułka z masłem"_qs, u"Coś łatwego"_qs}}));
    QCOMPARE(Files(dir), (QStringList{"Plinor.db", "bad.csv", "good.csv"}));
}

QTEST_GUILESS_MAIN(TestMkTable)
#include "TestMkTable.moc"
