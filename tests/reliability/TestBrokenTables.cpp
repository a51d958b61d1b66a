// Broken table files given to plinor-lookup: each ends in the open warning and a cause that
// names the fault, with exit status 2 — never a crash, a hang or a match. The engine's tests
// cover every fault; these few show that its message reaches the user.

#include "Fixtures.h"
#include "ToolRun.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <sys/stat.h>

namespace {

// Five records in three blocks of the small table.
using namespace fixtures::small;

const std::vector<fixtures::Record> kRecords = {
    {"kot w wor", "a"}, {"ani be", "b"}, {"kot", "c"}, {"d", "d"}, {"kot e", "e"},
};

const QByteArray kOpenWarning = "plinor-lookup: The data file could not be opened.";

using Damage = std::function<void(const QString& path)>;

} // namespace

Q_DECLARE_METATYPE(Damage)

class TestBrokenTables : public QObject
{
    Q_OBJECT

private slots:
    void intactTableMatches();
    void brokenTable_data();
    void brokenTable();
};

// The same table undamaged: what the broken rows fail is the damage, not the fixture.
void TestBrokenTables::intactTableMatches()
{
    QTemporaryDir dir, config;
    const QString path = fixtures::WriteTable(dir, "t.db", Options(), kRecords);
    const ToolRun run = RunLookup({"--table", path, "kot"}, {.configHome = config.path()});
    QVERIFY2(run.ExitedWith(0), qPrintable(run.Describe()));
    QCOMPARE(run.out, QByteArray("kot w wor\ta\nkot\tc\nkot e\te\n"));
}

void TestBrokenTables::brokenTable_data()
{
    using fixtures::Patch;
    using fixtures::PatchU16;
    QTest::addColumn<QString>("password");     // the table's; empty: not encrypted
    QTest::addColumn<QString>("passwordFile"); // given to the tool; empty: none
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<QString>("cause");

    const auto plain = [](const char* name, const char* cause, const Damage& damage) {
        QTest::newRow(name) << QString() << QString() << damage << QString(cause);
    };
    plain("truncated header", "truncated header", [](auto p) { fixtures::Truncate(p, 1000); });
    plain("truncated block", "block 3 is cut short by the end of the file",
          [](auto p) { fixtures::Truncate(p, Block(3) + 100); });
    plain("chain loops", "block chain loops at block 1", [](auto p) { PatchU16(p, Block(3), 1); });
    // Opening a pipe for reading waits for a writer, which never comes.
    plain("named pipe instead of a file", "is not a regular file", [](auto p) {
        QFile::remove(p);
        ::mkfifo(QFile::encodeName(p).constData(), 0644);
    });

    const Damage none = [](const QString&) {};
    QTest::newRow("encrypted, no password known")
        << "Klucz-Tabeli" << QString() << none << "Invalid password for table t.db";
    QTest::newRow("encrypted, wrong password given")
        << "Klucz-Tabeli"
        << "klucz-tabeli" << none << "Invalid password for table t.db";
}

void TestBrokenTables::brokenTable()
{
    QFETCH(QString, password);
    QFETCH(QString, passwordFile);
    QFETCH(Damage, damage);
    QFETCH(QString, cause);

    QTemporaryDir dir, config;
    const QString path = fixtures::WriteTable(dir, "t.db", Options(password.toStdString()), kRecords);
    damage(path);
    QStringList arguments{"--table", path};
    if (!passwordFile.isEmpty()) {
        QFile file(dir.filePath("password.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(passwordFile.toUtf8() + '\n');
        arguments << "--password-file" << file.fileName();
    }
    for (const char* mode : {"--words", "--phrase"}) {
        const ToolRun run = RunLookup(arguments + QStringList{mode, "kot"}, {.configHome = config.path()});
        QVERIFY2(run.ExitedWith(2), qPrintable(run.Describe()));
        QCOMPARE(run.out, QByteArray());
        const QList<QByteArray> lines = run.err.trimmed().split('\n');
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], kOpenWarning);
        QVERIFY2(lines[1].contains(cause.toUtf8()), lines[1].constData());
    }
}

QTEST_APPLESS_MAIN(TestBrokenTables)

#include "TestBrokenTables.moc"
