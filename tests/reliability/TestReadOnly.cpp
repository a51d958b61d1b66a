// The program only ever reads its table: a search changes nothing in the file, needs no
// write access, and works while other processes hold, lock or append to the file.

#include "Fixtures.h"
#include "ToolRun.h"
#include "data/TDataSource.h"
#include "search/IdiomDictionary.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::vector<fixtures::Record> kRecords = {
    {"Kot w worku", "Rzecz nieznana"},
    {"Ani be, ani me", "Nic nie powiedzie\xE6"},
    {"Kupowa\xE6 kota w worku", "Kupowa\xE6 w ciemno"},
};
const QByteArray kKotMatches = "Kot w worku\tRzecz nieznana\n";

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

timespec ModificationTime(const QString& path)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {-1, -1};
    return info.st_mtim;
}

// Searches the table through the table layer, both modes, scrolled end to end.
void SearchInProcess(const QString& path)
{
    IdiomDictionary dictionary;
    TTable& table = dictionary.Wertal;
    table.TableName = path.toStdString();
    TDataSource source(&table);
    source.AddLink([](TDataEvent) {}, 2);
    table.Open();
    for (bool words : {true, false}) {
        dictionary.StoreCriteria(words ? "kota worku" : "w worku", words);
        dictionary.ShowMatches();
        table.Last();
        table.MoveBy(-10);
        table.First();
        QVERIFY(!table.IsEmpty());
        (void)dictionary.WertalOpis.AsString();
    }
}

// A command that runs another command as a user whom file permissions bind, or empty when
// this process is such a user already. Null when no such user can be had.
std::optional<QStringList> UnprivilegedWrapper()
{
    if (::geteuid() != 0)
        return QStringList();
    const QString setpriv = QStandardPaths::findExecutable("setpriv");
    if (setpriv.isEmpty())
        return std::nullopt;
    return QStringList{setpriv, "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"};
}

// Starts `script` in sh and waits for its first line of output, which says it is ready.
bool StartHelper(QProcess& helper, const QString& script, const QString& path)
{
    helper.start("sh", {"-c", script, "sh", path});
    return helper.waitForStarted() && helper.waitForReadyRead(30000);
}

void StopHelper(QProcess& helper)
{
    if (helper.state() != QProcess::NotRunning) {
        helper.kill();
        helper.waitForFinished();
    }
}

} // namespace

class TestReadOnly : public QObject
{
    Q_OBJECT

private slots:
    void searchLeavesFileUntouched();
    void fileWithoutWriteAccess();
    void fileHeldOpenAndLockedElsewhere();
    void fileAppendedToMeanwhile();
};

void TestReadOnly::searchLeavesFileUntouched()
{
    QTemporaryDir dir, config;
    const QString path = fixtures::WriteTable(dir, "t.db", fixtures::IdiomOptions(), kRecords);
    const timespec past[2] = {{946684800, 0}, {946684800, 0}}; // 2000-01-01
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), past, 0), 0);
    const QByteArray before = Contents(path);
    const timespec modified = ModificationTime(path);

    for (const char* mode : {"--words", "--phrase"}) {
        const ToolRun run = RunLookup({"--table", path, mode, "kot w worku"}, {.configHome = config.path()});
        QVERIFY2(run.ExitedWith(0), qPrintable(run.Describe()));
    }
    SearchInProcess(path);

    QCOMPARE(Contents(path), before);
    const timespec after = ModificationTime(path);
    QCOMPARE(after.tv_sec, modified.tv_sec);
    QCOMPARE(after.tv_nsec, modified.tv_nsec);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"t.db"});
}

void TestReadOnly::fileWithoutWriteAccess()
{
    const auto wrapper = UnprivilegedWrapper();
    if (!wrapper)
        QSKIP("running as root without setpriv: file permissions would not bind");
    QTemporaryDir dir, config;
    const QString path = fixtures::WriteTable(dir, "t.db", fixtures::IdiomOptions(), kRecords);
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const auto readAndEnter = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                              QFile::ReadOther | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(dir.path(), readAndEnter));
    QVERIFY(QFile::setPermissions(config.path(), readAndEnter));

    // The permissions do bind the user the tool runs as: writing is refused.
    QStringList append = *wrapper + QStringList{"sh", "-c", "printf x >> \"$0\"", path};
    QProcess writer;
    writer.start(append.takeFirst(), append);
    QVERIFY(writer.waitForFinished());
    QVERIFY(writer.exitCode() != 0);

    for (const char* mode : {"--words", "--phrase"}) {
        const ToolRun run = RunLookup({"--table", path, mode, "kot w worku"},
                                      {.configHome = config.path(), .wrapper = *wrapper});
        QVERIFY2(run.ExitedWith(0), qPrintable(run.Describe()));
        QCOMPARE(run.out, kKotMatches);
    }
    QVERIFY(QFile::setPermissions(dir.path(), readAndEnter | QFile::WriteOwner));
}

void TestReadOnly::fileHeldOpenAndLockedElsewhere()
{
    QTemporaryDir dir, config;
    const QString path = fixtures::WriteTable(dir, "t.db", fixtures::IdiomOptions(), kRecords);
    // Open for writing and locked exclusively, for as long as the helper lives.
    QProcess holder;
    QVERIFY(StartHelper(holder, "exec 3>>\"$1\" && flock -x 3 && echo held && exec sleep 120", path));
    const ToolRun run = RunLookup({"--table", path, "--words", "worku"}, {.configHome = config.path()});
    StopHelper(holder);
    QVERIFY2(run.ExitedWith(0), qPrintable(run.Describe()));
    QCOMPARE(run.out, kKotMatches + "Kupowa\xC4\x87 kota w worku\tKupowa\xC4\x87 w ciemno\n");
}

void TestReadOnly::fileAppendedToMeanwhile()
{
    QTemporaryDir dir, config;
    const QString path = fixtures::WriteTable(dir, "t.db", fixtures::IdiomOptions(), kRecords);
    QProcess appender;
    QVERIFY(StartHelper(appender,
                        "echo writing; i=0; while [ $i -lt 50000 ]; do printf 0123456789abcdef >> \"$1\"; "
                        "i=$((i+1)); done",
                        path));
    for (int round = 0; round < 3; ++round)
        for (const char* mode : {"--words", "--phrase"}) {
            const ToolRun run =
                RunLookup({"--table", path, mode, "kot w worku"}, {.configHome = config.path()});
            QVERIFY2(run.ExitedWith(0), qPrintable(run.Describe()));
            QCOMPARE(run.out, kKotMatches);
        }
    StopHelper(appender);
}

QTEST_APPLESS_MAIN(TestReadOnly)

#include "TestReadOnly.moc"
