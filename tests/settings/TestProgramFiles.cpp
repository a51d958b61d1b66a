// Where the program finds its setting and its dictionary: the password setting as the build
// and the README's recipe write it, read back for any password; a setting that is not one
// text, reported without its value; the order of the configuration folders; and the table
// looked for in the working directory, then in the XDG data folders.

#include "settings/InstalledFiles.h"
#include "settings/Settings.h"
#include "text/QtCp1250.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestProgramFiles : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void anyPasswordReadsBack_data();
    void anyPasswordReadsBack();
    void settingThatIsNoTextIsReported_data();
    void settingThatIsNoTextIsReported();
    void userSettingComesFirst();
    void dictionaryFromTheWorkingDirectoryThenTheDataFolders();

private:
    void WriteIni(const QString& folder, const QByteArray& content);
    QString Path(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
    QString previousDir_;
};

void TestProgramFiles::init()
{
    QVERIFY(dir_.isValid());
    for (const char* folder : {"user", "system", "data-home", "data-dirs", "work"})
        QVERIFY(QDir(dir_.path()).mkpath(folder));
    qputenv("XDG_CONFIG_HOME", Path("user").toUtf8());
    qputenv("XDG_CONFIG_DIRS", Path("system").toUtf8());
    qputenv("XDG_DATA_HOME", Path("data-home").toUtf8());
    qputenv("XDG_DATA_DIRS", Path("data-dirs").toUtf8());
    previousDir_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(Path("work")));
}

void TestProgramFiles::cleanup()
{
    QDir::setCurrent(previousDir_);
    for (const char* folder : {"user", "system", "data-home", "data-dirs", "work"})
        QDir(Path(folder)).removeRecursively();
}

void TestProgramFiles::WriteIni(const QString& folder, const QByteArray& content)
{
    QVERIFY(QDir(Path(folder)).mkpath("Wertal"));
    QFile ini(Path(folder + "/Wertal/Wertal.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(content);
}

void TestProgramFiles::anyPasswordReadsBack_data()
{
    QTest::addColumn<bool>("byTheBuild"); // data/WriteSettings.cmake, or the README's recipe
    QTest::addColumn<QString>("password");
    const QStringList passwords{
        "a,b",       "a;b",       "\"quoted\"", " edge spaces ", "back\\slash\\", "#not a comment",
        "key=value", "tab\there", "%s and %n",  "zażółć"};
    for (bool byTheBuild : {true, false})
        for (const QString& password : passwords)
            QTest::addRow("%s: %s", byTheBuild ? "build" : "README", qPrintable(password))
                << byTheBuild << password;
}

void TestProgramFiles::anyPasswordReadsBack()
{
    QFETCH(bool, byTheBuild);
    QFETCH(QString, password);
    QFile file(Path("password.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(password.toUtf8() + "\r\nsecond line\n");
    file.close();
    QVERIFY(QDir(Path("user")).mkpath("Wertal"));
    const QString ini = Path("user/Wertal/Wertal.ini");
    QProcess writer;
    if (byTheBuild) {
        writer.start(CMAKE_COMMAND, {"-DPASSWORD_FILE=" + file.fileName(), "-DSETTINGS_FILE=" + ini, "-P",
                                     WERTAL_SOURCE_DIR "/data/WriteSettings.cmake"});
    } else {
        writer.start("/bin/sh", {"-c",
                                 "printf '[General]\\nTablePassword=\"%s\"\\n' "
                                 "\"$(head -n 1 \"$1\" | sed 's/\\r$//; s/[\\\\\"]/\\\\&/g')\" > \"$2\"",
                                 "recipe", file.fileName(), ini});
    }
    QVERIFY(writer.waitForFinished(60000));
    QVERIFY2(writer.exitCode() == 0, writer.readAllStandardError().constData());
    const PasswordSetting setting = ReadTablePassword();
    QCOMPARE(setting.problem, QString());
    QCOMPARE(text::ToUnicode(setting.password), password);
}

void TestProgramFiles::settingThatIsNoTextIsReported_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("problem");
    QTest::newRow("a list") << QByteArray("sekret,haslo") << "is a list, not one text";
    QTest::newRow("a list of quoted texts")
        << QByteArray("\"sekret\",\"haslo\"") << "is a list, not one text";
    QTest::newRow("a byte array") << QByteArray("@ByteArray(sekrethaslo)") << "is not a text";
    QTest::newRow("a character Windows-1250 lacks")
        << QByteArray("\"sekret\xe6\xbc\xa2haslo\"") << "holds a character that Windows-1250 lacks";
}

void TestProgramFiles::settingThatIsNoTextIsReported()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, problem);
    WriteIni("user", "[General]\nTablePassword=" + value + "\n");
    WriteIni("system", "[General]\nTablePassword=fallback\n");
    const PasswordSetting setting = ReadTablePassword();
    QCOMPARE(setting.password, std::string());
    QVERIFY2(setting.problem.contains(problem), qPrintable(setting.problem));
    QVERIFY2(setting.problem.contains(Path("user/Wertal/Wertal.ini")), qPrintable(setting.problem));
    QVERIFY(!setting.problem.contains("sekret") && !setting.problem.contains("haslo"));
}

void TestProgramFiles::userSettingComesFirst()
{
    WriteIni("system", "[General]\nTablePassword=\"system\"\n");
    QCOMPARE(ReadTablePassword().password, "system");
    WriteIni("user", "[General]\nOther=1\n");
    QCOMPARE(ReadTablePassword().password, "system");
    WriteIni("user", "[General]\nTablePassword=\"user\"\n");
    QCOMPARE(ReadTablePassword().password, "user");
}

void TestProgramFiles::dictionaryFromTheWorkingDirectoryThenTheDataFolders()
{
    auto put = [this](const QString& folder) {
        QVERIFY(QDir(Path(folder)).mkpath("."));
        QFile table(Path(folder + "/Plinor.db"));
        QVERIFY(table.open(QIODevice::WriteOnly));
    };
    QCOMPARE(DictionaryFolder("Plinor.db"), std::string());
    put("data-dirs/wertal");
    QCOMPARE(QString::fromStdString(DictionaryFolder("Plinor.db")), Path("data-dirs/wertal"));
    put("data-home/wertal");
    QCOMPARE(QString::fromStdString(DictionaryFolder("Plinor.db")), Path("data-home/wertal"));
    put("work");
    QCOMPARE(DictionaryFolder("Plinor.db"), std::string());
}

QTEST_GUILESS_MAIN(TestProgramFiles)
#include "TestProgramFiles.moc"
