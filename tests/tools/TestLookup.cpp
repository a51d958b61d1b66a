#include "Fixtures.h"
#include "ToolRun.h"

#include <QDir>
#include <QProcess>
#include <QTest>

namespace {
const char* const kPassword = "abcdefghijk";

struct Result
{
    int status = -1;
    QByteArray out;
    QByteArray err;
};

std::vector<fixtures::Record> Entries()
{
    return {{"Kupowa\xe6 kota w worku", "Kupowa\xe6 co\x9c bez sprawdzenia"},
            {"  Ani be, ani me", "Nic nie powiedzie\xe6"},
            {"Kot\\pies", "tab\there\nline"},
            {"Kot w butach", "Bajka"}};
}
} // namespace

class TestLookup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void search_data();
    void search();
    void passwordComesFromSettingOrFile_data();
    void passwordComesFromSettingOrFile();
    void meaningIsCutLikeTheWindowShowsIt();
    void formsWithoutTheirDictionaryFail();
    void helpListsTheSearchOptions();

private:
    Result Run(const QStringList& arguments, const QString& configHome = {});

    QTemporaryDir dir_;
};

void TestLookup::initTestCase()
{
    fixtures::WriteTable(dir_, "Plinor.db", fixtures::IdiomOptions(kPassword), Entries());
    QFile passwordFile(dir_.filePath("password.txt"));
    QVERIFY(passwordFile.open(QIODevice::WriteOnly));
    passwordFile.write(QByteArray(kPassword) + "\n");
    passwordFile.close();
}

Result TestLookup::Run(const QStringList& arguments, const QString& configHome)
{
    const ToolRun run = RunLookup(arguments, {.configHome = configHome, .workingDirectory = dir_.path()});
    return {run.started && run.exitStatus == QProcess::NormalExit ? run.exitCode : -1, run.out, run.err};
}

void TestLookup::search_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    const QStringList table{"--password-file", "password.txt"};
    QTest::newRow("words by default")
        << table + QStringList{"kot"} << 0 << QByteArray("Kot w butach\tBajka\n") << QByteArray();
    QTest::newRow("tabs, line breaks and backslashes escaped")
        << table + QStringList{"--phrase", "pies"} << 0 << QByteArray("Kot\\\\pies\ttab\\there\\nline\n")
        << QByteArray();
    QTest::newRow("words, in table order") << table + QStringList{"--words", "w"} << 0
                                           << QByteArray("Kupowa\xc4\x87 kota w worku\tKupowa\xc4\x87 "
                                                         "co\xc5\x9b bez sprawdzenia\nKot w butach\tBajka\n")
                                           << QByteArray();
    QTest::newRow("phrase keeps the stored idiom untrimmed")
        << table + QStringList{"--phrase", "ANI ME"} << 0
        << QByteArray("  Ani be, ani me\tNic nie powiedzie\xc4\x87\n") << QByteArray();
    QTest::newRow("no match") << table + QStringList{"pies"} << 1 << QByteArray() << QByteArray();
    QTest::newRow("empty text") << table + QStringList{" \t"} << 2 << QByteArray()
                                << QByteArray("No text was given to search for.\n");
    QTest::newRow("character Windows-1250 lacks")
        << table + QStringList{QStringLiteral("kot 漢")} << 2 << QByteArray() << QByteArray("Windows-1250");
    QTest::newRow("missing table") << table + QStringList{"--table", "nothing/here.db", "kot"} << 2
                                   << QByteArray() << QByteArray("The data file could not be opened.\n");
    QTest::newRow("table by path") << table + QStringList{"--table", "./Plinor.db", "butach"} << 0
                                   << QByteArray("Kot w butach\tBajka\n") << QByteArray();
    QTest::newRow("unknown option") << QStringList{"--fast", "kot"} << 2 << QByteArray()
                                    << QByteArray("Try 'plinor-lookup --help'.");
    QTest::newRow("word forms, words cut at punctuation")
        << table + QStringList{"--forms", "kot"} << 0
        << QByteArray("Kupowa\xc4\x87 kota w worku\tKupowa\xc4\x87 co\xc5\x9b bez sprawdzenia\n"
                      "Kot\\\\pies\ttab\\there\\nline\nKot w butach\tBajka\n")
        << QByteArray();
    QTest::newRow("phrase by its words' forms")
        << table + QStringList{"--forms", "--phrase", "kot w worek"} << 0
        << QByteArray("Kupowa\xc4\x87 kota w worku\tKupowa\xc4\x87 co\xc5\x9b bez sprawdzenia\n")
        << QByteArray();
    QTest::newRow("forms of words the table lacks")
        << table + QStringList{"--forms", "psa"} << 0 << QByteArray("Kot\\\\pies\ttab\\there\\nline\n")
        << QByteArray();
    QTest::newRow("without Polish letters")
        << table + QStringList{"--ignore-diacritics", "--phrase", "kupowac"} << 0
        << QByteArray("Kupowa\xc4\x87 kota w worku\tKupowa\xc4\x87 co\xc5\x9b "
                      "bez sprawdzenia\n")
        << QByteArray();
    QTest::newRow("in meanings") << table + QStringList{"--meanings", "bajka"} << 0
                                 << QByteArray("Kot w butach\tBajka\n") << QByteArray();
    QTest::newRow("meanings: a word after a line break")
        << table + QStringList{"--meanings", "line"} << 0 << QByteArray("Kot\\\\pies\ttab\\there\\nline\n")
        << QByteArray();
    QTest::newRow("meanings: a phrase of whole words")
        << table + QStringList{"--meanings", "--phrase", "co\xc5\x9b bez"} << 0
        << QByteArray("Kupowa\xc4\x87 kota w worku\tKupowa\xc4\x87 co\xc5\x9b bez sprawdzenia\n")
        << QByteArray();
    QTest::newRow("meanings: no phrase inside a word")
        << table + QStringList{"--meanings", "--phrase", "ere"} << 1 << QByteArray() << QByteArray();
    QTest::newRow("meanings: no phrase ending inside a word")
        << table + QStringList{"--meanings", "--phrase", "baj"} << 1 << QByteArray() << QByteArray();
}

void TestLookup::search()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    if (arguments.contains("--forms") && !QFile::exists("/usr/share/hunspell/pl_PL.aff"))
        QSKIP("The Polish dictionary (package hunspell-pl) is not installed");
    const Result result = Run(arguments);
    QCOMPARE(result.status, status);
    QCOMPARE(result.out, out);
    if (err.isEmpty())
        QCOMPARE(result.err, QByteArray());
    else
        QVERIFY2(result.err.contains(err), result.err.constData());
}

void TestLookup::passwordComesFromSettingOrFile_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<int>("status");
    QTest::newRow("setting") << kPassword << false << 0;
    QTest::newRow("file beside a wrong setting") << "wrong" << true << 0;
    QTest::newRow("none fits, no terminal to ask on") << "wrong" << false << 2;
}

void TestLookup::passwordComesFromSettingOrFile()
{
    QFETCH(QString, setting);
    QFETCH(bool, withFile);
    QFETCH(int, status);
    QTemporaryDir config;
    QDir(config.path()).mkpath("Wertal");
    QFile ini(config.filePath("Wertal/Wertal.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[General]\nTablePassword=" + setting.toUtf8() + "\n");
    ini.close();
    QStringList arguments{"butach"};
    if (withFile)
        arguments = QStringList{"--password-file", "password.txt"} + arguments;
    const Result result = Run(arguments, config.path());
    QCOMPARE(result.status, status);
    QVERIFY(!result.err.contains(kPassword) && !result.out.contains(kPassword));
}

void TestLookup::meaningIsCutLikeTheWindowShowsIt()
{
    QTemporaryDir dir;
    paradox::WriterOptions options = fixtures::IdiomOptions();
    options.fields = {fixtures::Alpha("Idiom", 80), fixtures::Alpha("Znaczenie", 150)};
    const std::string idiom = "Kot " + std::string(70, 'k');
    fixtures::WriteTable(dir, "wide.db", options, {{idiom, std::string(120, 'm')}});
    const Result result = Run({"--table", dir.filePath("wide.db"), "kot"});
    QCOMPARE(result.status, 0);
    QCOMPARE(result.out, QByteArray::fromStdString(idiom) + '\t' + QByteArray(100, 'm') + '\n');
}

// The setting names a dictionary that is not there, as on a machine without hunspell-pl.
void TestLookup::formsWithoutTheirDictionaryFail()
{
    QTemporaryDir config;
    QDir(config.path()).mkpath("Wertal");
    QFile ini(config.filePath("Wertal/Wertal.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[General]\nFormsDictionary=/nonexistent/xx_XX.aff\n");
    ini.close();
    const QStringList search{"--password-file", "password.txt", "kot"};
    const Result failed = Run(QStringList{"--forms"} + search, config.path());
    QCOMPARE(failed.status, 2);
    QCOMPARE(failed.out, QByteArray());
    QVERIFY2(failed.err.contains("hunspell-pl"), failed.err.constData());
    QCOMPARE(Run(search, config.path()).status, 0);
}

void TestLookup::helpListsTheSearchOptions()
{
    const Result help = Run({"--help"});
    QCOMPARE(help.status, 0);
    for (const char* option : {"--forms", "--ignore-diacritics", "--meanings"})
        QVERIFY2(help.out.contains(option), help.out.constData());
}

QTEST_GUILESS_MAIN(TestLookup)
#include "TestLookup.moc"
