// Passwords, right or wrong, from the password file or the settings, never reach the
// tool's output or its error messages.

#include "Fixtures.h"
#include "ToolRun.h"
#include "text/QtCp1250.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kTablePassword = QString::fromUtf8("Tajne-\xC5\xBB\xC3\xB3\xC5\x82w-4711"); // Tajne-Żółw-4711
const QString kWrongPassword = QStringLiteral("Zle-Haslo-0815");

// Every form in which a password could leak: as typed (UTF-8), as the table stores it
// (Windows-1250), and its distinctive part alone.
QList<QByteArray> Forms(const QString& password)
{
    const std::string cp1250 = *text::ToCp1250(password);
    return {password.toUtf8(), QByteArray::fromStdString(cp1250), password.right(4).toUtf8()};
}

} // namespace

class TestSecrets : public QObject
{
    Q_OBJECT

private slots:
    void passwordsStayHidden_data();
    void passwordsStayHidden();
};

void TestSecrets::passwordsStayHidden_data()
{
    QTest::addColumn<QString>("tablePassword"); // empty: not encrypted
    QTest::addColumn<QString>("fromFile");      // given with --password-file; empty: none
    QTest::addColumn<QString>("fromSettings");  // TablePassword in the settings; empty: none
    QTest::addColumn<int>("exitCode");

    QTest::newRow("right password from the file") << kTablePassword << kTablePassword << "" << 0;
    QTest::newRow("wrong password from the file") << kTablePassword << kWrongPassword << "" << 2;
    QTest::newRow("right password from the settings") << kTablePassword << "" << kTablePassword << 0;
    QTest::newRow("wrong password from the settings") << kTablePassword << "" << kWrongPassword << 2;
    QTest::newRow("wrong in the settings, right in the file")
        << kTablePassword << kTablePassword << kWrongPassword << 0;
    QTest::newRow("both wrong") << kTablePassword << kWrongPassword << kWrongPassword << 2;
    QTest::newRow("password for a table without one") << "" << kWrongPassword << kWrongPassword << 0;
}

void TestSecrets::passwordsStayHidden()
{
    QFETCH(QString, tablePassword);
    QFETCH(QString, fromFile);
    QFETCH(QString, fromSettings);
    QFETCH(int, exitCode);

    QTemporaryDir dir, config;
    const std::string stored = *text::ToCp1250(tablePassword);
    const QString path = fixtures::WriteTable(dir, "t.db", fixtures::IdiomOptions(stored),
                                              {{"Kot w worku", "Rzecz nieznana"}});
    QStringList arguments{"--table", path};
    if (!fromFile.isEmpty()) {
        QFile file(dir.filePath("password.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(fromFile.toUtf8() + '\n');
        arguments << "--password-file" << file.fileName();
    }
    if (!fromSettings.isEmpty()) {
        QVERIFY(QDir(config.path()).mkpath("Wertal"));
        QFile ini(config.filePath("Wertal/Wertal.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[General]\nTablePassword=" + fromSettings.toUtf8() + '\n');
    }

    for (const char* mode : {"--words", "--phrase"}) {
        const ToolRun run = RunLookup(arguments + QStringList{mode, "kot"}, {.configHome = config.path()});
        QVERIFY2(run.ExitedWith(exitCode), qPrintable(run.Describe()));
        for (const QString& password : {kTablePassword, kWrongPassword})
            for (const QByteArray& form : Forms(password)) {
                QVERIFY2(!run.out.contains(form), run.out.constData());
                QVERIFY2(!run.err.contains(form), run.err.constData());
            }
    }
}

QTEST_APPLESS_MAIN(TestSecrets)

#include "TestSecrets.moc"
