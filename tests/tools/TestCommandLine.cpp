// The terminal tools' command-line conventions, run as programs: help and version on standard
// output with status 0, usage errors with the hint to --help and status 2, messages that begin
// with the program's name, options as --opt=value, "--" before a text that begins with a dash,
// a text typed as several words, output that cannot be written, passwords from standard input,
// and the terminal prompt's three tries.

#include "Fixtures.h"
#include "ToolRun.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
const char* const kPassword = "abcdefghijk";
} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void conventions_data();
    void conventions();
    void notUtf8IsReportedAsSuch_data();
    void notUtf8IsReportedAsSuch();
    void unwritableOutputIsAnError_data();
    void unwritableOutputIsAnError();
    void passwordsFromStandardInput();
    void settingThatIsAListIsNamedInTheError();
    void terminalPromptGivesThreeTries_data();
    void terminalPromptGivesThreeTries();
    void windowWithoutDisplaySaysSo_data();
    void windowWithoutDisplaySaysSo();
    void messagesInTheLocaleLanguage_data();
    void messagesInTheLocaleLanguage();
    void helpInOneLanguage_data();
    void helpInOneLanguage();

private:
    // Runs `tool` in the test's folder.
    ToolRun Run(const QString& tool, const QStringList& arguments, ToolSetting setting = {});

    QTemporaryDir dir_;
};

void TestCommandLine::initTestCase()
{
    fixtures::WriteTable(dir_, "Plinor.db", fixtures::IdiomOptions(kPassword),
                         {{"Kot w butach", "Bajka"}, {"Raz - dwa", "Szybko"}});
    QFile passwordFile(dir_.filePath("password.txt"));
    QVERIFY(passwordFile.open(QIODevice::WriteOnly));
    passwordFile.write(QByteArray(kPassword) + "\n");
    passwordFile.close();
    QVERIFY(QDir(dir_.path()).mkpath("config"));
    // The window's runtime folder, as a desktop session gives it, so that Qt has nothing to say of it.
    QVERIFY(QDir(dir_.path()).mkpath("runtime"));
    QFile::setPermissions(dir_.filePath("runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", dir_.filePath("runtime").toUtf8());
    QFile csv(dir_.filePath("idioms.csv"));
    QVERIFY(csv.open(QIODevice::WriteOnly));
    csv.write("Idiom,Znaczenie\nGruszki na wierzbie,Obietnice bez pokrycia\n");
    csv.close();
    fixtures::WriteTable(dir_, "damaged.db", fixtures::IdiomOptions(kPassword), {{"Kot w butach", "Bajka"}});
    fixtures::Truncate(dir_.filePath("damaged.db"), 1000);
    QFile broken(dir_.filePath("broken.csv"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("Idiom,Znaczenie\n\"Gruszki,na wierzbie\n");
}

ToolRun TestCommandLine::Run(const QString& tool, const QStringList& arguments, ToolSetting setting)
{
    setting.workingDirectory = dir_.path();
    if (tool == QLatin1String("plinor"))
        return RunTool(QStringLiteral(PLINOR), arguments, setting);
    return tool == QLatin1String("plinor-lookup") ? RunLookup(arguments, setting)
                                                  : RunMkTable(arguments, setting);
}

void TestCommandLine::conventions_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("out"); // what standard output begins with
    QTest::addColumn<QByteArray>("err"); // all of standard error
    const QByteArray lookupHint = "Try 'plinor-lookup --help'.\n";
    const QByteArray mktableHint = "Try 'plinor-mktable --help'.\n";
    const QByteArray plinorHint = "Try 'plinor --help'.\n";
    for (const char* tool : {"plinor-lookup", "plinor-mktable", "plinor"}) {
        for (const char* option : {"--help", "-h"})
            QTest::addRow("%s %s", tool, option)
                << tool << QStringList{option} << 0 << "Usage: " + QByteArray(tool) + " [options]"
                << QByteArray();
        for (const char* option : {"--version", "-V"})
            QTest::addRow("%s %s", tool, option)
                << tool << QStringList{option} << 0 << QByteArray(tool) + " " + WERTAL_VERSION "\n"
                << QByteArray();
    }
    QTest::newRow("unknown option") << "plinor-lookup" << QStringList{"--fast", "kot"} << 2 << QByteArray()
                                    << "plinor-lookup: Unknown option 'fast'.\n" + lookupHint;
    QTest::newRow("a text like an option") << "plinor-lookup" << QStringList{"-kot"} << 2 << QByteArray()
                                           << "plinor-lookup: Unknown options: k, o, t.\n" + lookupHint;
    QTest::newRow("value missing") << "plinor-lookup" << QStringList{"kot", "--table"} << 2 << QByteArray()
                                   << "plinor-lookup: Missing value after '--table'.\n" + lookupHint;
    QTest::newRow("no text") << "plinor-lookup" << QStringList{"--words"} << 2 << QByteArray()
                             << "plinor-lookup: no search text given\n" + lookupHint;
    QTest::newRow("words without quotes")
        << "plinor-lookup" << QStringList{"--password-file", "password.txt", "--phrase", "kot", "w", "butach"}
        << 0 << QByteArray("Kot w butach\tBajka\n") << QByteArray();
    QTest::newRow("words after --")
        << "plinor-lookup" << QStringList{"--password-file", "password.txt", "--phrase", "--", "-", "dwa"}
        << 0 << QByteArray("Raz - dwa\tSzybko\n") << QByteArray();
    for (const QStringList& modes : {QStringList{"--words", "--phrase"}, QStringList{"--phrase", "--words"}})
        QTest::addRow("%s %s", qPrintable(modes[0]), qPrintable(modes[1]))
            << "plinor-lookup" << modes + QStringList{"kot"} << 2 << QByteArray()
            << "plinor-lookup: give only one of --words and --phrase\n" + lookupHint;
    for (const char* folder : {"config", "config/", "."})
        QTest::addRow("table that is a folder: %s", folder)
            << "plinor-lookup" << QStringList{"--table", folder, "kot"} << 2 << QByteArray()
            << "plinor-lookup: \"" + QByteArray(folder) + "\" is a folder, not a table file\n";
    QTest::newRow("--opt=value") << "plinor-lookup"
                                 << QStringList{"--table=./Plinor.db", "--password-file=password.txt",
                                                "butach"}
                                 << 0 << QByteArray("Kot w butach\tBajka\n") << QByteArray();
    QTest::newRow("-- ends the options")
        << "plinor-lookup" << QStringList{"--password-file", "password.txt", "--phrase", "--", "- dwa"} << 0
        << QByteArray("Raz - dwa\tSzybko\n") << QByteArray();
    QTest::newRow("error with the program's name")
        << "plinor-lookup" << QStringList{"--table", "nothing/here.db", "kot"} << 2 << QByteArray()
        << QByteArray("plinor-lookup: The data file could not be opened.\n"
                      "plinor-lookup: The table file \"nothing/here.db\" does not exist.\n");
    QTest::newRow("mktable without arguments")
        << "plinor-mktable" << QStringList{} << 2 << QByteArray()
        << "plinor-mktable: give the CSV file and the table to write\n" + mktableHint;
    QTest::newRow("mktable unknown option")
        << "plinor-mktable" << QStringList{"--force", "a.csv", "b.db"} << 2 << QByteArray()
        << "plinor-mktable: Unknown option 'force'.\n" + mktableHint;
    // The window's usage errors, before any window shows; its search text is its own (TestStartSearch).
    QTest::newRow("window, unknown option") << "plinor" << QStringList{"--fast", "kot"} << 2 << QByteArray()
                                            << "plinor: Unknown option 'fast'.\n" + plinorHint;
    QTest::newRow("window, two modes")
        << "plinor" << QStringList{"--phrase", "--words", "kot"} << 2 << QByteArray()
        << "plinor: give only one of --words and --phrase\n" + plinorHint;
    QTest::newRow("window, a text and the selection")
        << "plinor" << QStringList{"--selection", "kot"} << 2 << QByteArray()
        << "plinor: give TEXT or --selection, not both\n" + plinorHint;
    QTest::newRow("window, help names the text")
        << "plinor" << QStringList{"--help"} << 0 << QByteArray("Usage: plinor [options] [TEXT...]")
        << QByteArray();
    QTest::newRow("mktable error") << "plinor-mktable" << QStringList{"missing.csv", "out.db"} << 2
                                   << QByteArray()
                                   << QByteArray("plinor-mktable: cannot read \"missing.csv\"\n");
}

void TestCommandLine::conventions()
{
    QFETCH(QString, tool);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    const ToolRun result = Run(tool, arguments);
    QCOMPARE(result.err, err);
    QVERIFY2(result.out.startsWith(out), result.out.constData());
    if (out.isEmpty())
        QCOMPARE(result.out, QByteArray());
    QVERIFY2(result.ExitedWith(status), qPrintable(result.Describe()));
}

void TestCommandLine::notUtf8IsReportedAsSuch_data()
{
    QTest::addColumn<QString>("text"); // as the shell passes it
    QTest::newRow("one argument") << "\"$(printf 'kot\\346')\"";
    QTest::newRow("one of several words") << "kot \"$(printf 'w\\346')\" worku";
}

void TestCommandLine::notUtf8IsReportedAsSuch()
{
    QFETCH(QString, text);
    // "ć" from a terminal set to ISO 8859-2, passed through a shell as a raw byte.
    const QString command = "exec \"$0\" --password-file password.txt " + text;
    const ToolRun run =
        RunLookup({}, {.workingDirectory = dir_.path(), .wrapper = {"/bin/sh", "-c", command}});
    QCOMPARE(
        run.err,
        QByteArray("plinor-lookup: the search text is not valid UTF-8 (is the terminal set to UTF-8?)\n"));
    QVERIFY2(run.ExitedWith(2), qPrintable(run.Describe()));
}

void TestCommandLine::unwritableOutputIsAnError_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("matches") << "plinor-lookup" << QStringList{"--password-file", "password.txt", "butach"};
    QTest::newRow("help") << "plinor-lookup" << QStringList{"--help"};
    QTest::newRow("version") << "plinor-lookup" << QStringList{"--version"};
    QTest::newRow("table written") << "plinor-mktable" << QStringList{"idioms.csv", "full.db"};
}

void TestCommandLine::unwritableOutputIsAnError()
{
    QFETCH(QString, tool);
    QFETCH(QStringList, arguments);
    if (!QFile::exists("/dev/full"))
        QSKIP("No /dev/full here");
    const ToolRun run = Run(tool, arguments, {.wrapper = {"/bin/sh", "-c", "exec \"$0\" \"$@\" >/dev/full"}});
    QCOMPARE(run.err, tool.toUtf8() + ": cannot write to standard output: No space left on device\n");
    QVERIFY2(run.ExitedWith(2), qPrintable(run.Describe()));
}

void TestCommandLine::passwordsFromStandardInput()
{
    const ToolRun made =
        Run("plinor-mktable", {"--password-file=-", "idioms.csv", "stdin.db"}, {.input = "tajne\n"});
    QVERIFY2(made.ExitedWith(0), qPrintable(made.Describe()));
    const ToolRun found = Run("plinor-lookup", {"--table", "stdin.db", "--password-file", "-", "wierzbie"},
                              {.input = "tajne\n"});
    QCOMPARE(found.err, QByteArray());
    QCOMPARE(found.out, QByteArray("Gruszki na wierzbie\tObietnice bez pokrycia\n"));
    QVERIFY2(found.ExitedWith(0), qPrintable(found.Describe()));
}

void TestCommandLine::settingThatIsAListIsNamedInTheError()
{
    QTemporaryDir config;
    QVERIFY(QDir(config.path()).mkpath("Wertal"));
    QFile ini(config.filePath("Wertal/Wertal.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[General]\nTablePassword=abc,defghijk\n");
    ini.close();
    const ToolRun run = RunLookup({"kot"}, {.configHome = config.path(), .workingDirectory = dir_.path()});
    QVERIFY2(run.ExitedWith(2), qPrintable(run.Describe()));
    QVERIFY2(run.err.startsWith("plinor-lookup: the setting TablePassword in " +
                                QFile::encodeName(config.filePath("Wertal/Wertal.ini")) +
                                " is a list, not one text: write its value between double quotes\n"),
             run.err.constData());
    QVERIFY(!run.err.contains("abc") && !run.err.contains("defghijk"));
}

void TestCommandLine::terminalPromptGivesThreeTries_data()
{
    QTest::addColumn<QByteArrayList>("typed");
    QTest::addColumn<int>("status");
    QTest::newRow("right at the second try") << QByteArrayList{"zle", kPassword} << 0;
    QTest::newRow("wrong three times") << QByteArrayList{"zle", "zle", "zle"} << 2;
}

void TestCommandLine::terminalPromptGivesThreeTries()
{
    QFETCH(QByteArrayList, typed);
    QFETCH(int, status);
    const QByteArray program = QFile::encodeName(PLINOR_LOOKUP);
    const QByteArray config = QFile::encodeName(dir_.filePath("config"));
    const QByteArray workDir = QFile::encodeName(dir_.path());
    int terminal = -1;
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    QVERIFY(child >= 0);
    if (child == 0) {
        if (chdir(workDir.constData()) != 0)
            _exit(127);
        setenv("XDG_CONFIG_HOME", config.constData(), 1);
        setenv("XDG_CONFIG_DIRS", config.constData(), 1);
        execl(program.constData(), program.constData(), "butach", static_cast<char*>(nullptr));
        _exit(127);
    }

    QByteArray seen;
    // Reads what the program writes on its terminal until `wanted` shows, or the program ends.
    auto readUntil = [&](const QByteArray& wanted) {
        while (!seen.contains(wanted)) {
            pollfd ready{terminal, POLLIN, 0};
            if (poll(&ready, 1, 60000) <= 0)
                return false;
            char buffer[256];
            const ssize_t n = read(terminal, buffer, sizeof buffer);
            if (n <= 0)
                return false;
            seen.append(buffer, n);
        }
        return true;
    };
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const QByteArray& password = typed[i];
        QVERIFY2(readUntil("Enter password for Plinor.db: "), seen.constData());
        QCOMPARE(seen.count("Enter password"), 1);
        QCOMPARE(seen.count("Wrong password for Plinor.db."), i == 0 ? 0 : 1);
        seen.clear();
        const QByteArray line = password + "\n";
        QCOMPARE(write(terminal, line.constData(), line.size()), line.size());
    }
    readUntil("\x04"); // to the end of the program's output
    QVERIFY2(!seen.contains("Enter password"), seen.constData());
    int waited = 0;
    QCOMPARE(waitpid(child, &waited, 0), child);
    close(terminal);
    QVERIFY(WIFEXITED(waited));
    QCOMPARE(WEXITSTATUS(waited), status);
    if (status == 0)
        QVERIFY2(seen.contains("Kot w butach\tBajka"), seen.constData());
    QVERIFY(!seen.contains(kPassword));
}

// Started from a terminal with no display, the window's program says so in one line, in the
// locale's language, where Qt would abort.
void TestCommandLine::windowWithoutDisplaySaysSo_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("err");
    QTest::newRow("English") << "C.UTF-8"
                             << QByteArray(
                                    "plinor: no graphical display (DISPLAY or WAYLAND_DISPLAY is not set)\n");
    QTest::newRow("Polish") << "pl_PL.UTF-8"
                            << QByteArray("plinor: brak ekranu graficznego (nie ustawiono DISPLAY ani "
                                          "WAYLAND_DISPLAY)\n");
}

void TestCommandLine::windowWithoutDisplaySaysSo()
{
    QFETCH(QString, locale);
    QFETCH(QByteArray, err);
    const ToolRun run = RunTool(QStringLiteral(PLINOR), {},
                                {.workingDirectory = dir_.path(),
                                 .locale = locale,
                                 .unset = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}});
    QCOMPARE(run.err, err);
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(run.ExitedWith(2), qPrintable(run.Describe()));
}

// The tools speak Polish under a Polish locale and English under any other, the engine's
// faults, the CSV reader's and Qt's own messages included.
void TestCommandLine::messagesInTheLocaleLanguage_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    const QStringList missingTable{"--table", "nothing/here.db", "kot"};
    QTest::newRow("missing table, Polish")
        << "plinor-lookup" << missingTable << "pl_PL.UTF-8" << QByteArray()
        << QByteArray("plinor-lookup: Nie udało się otworzyć pliku z danymi.\n"
                      "plinor-lookup: Plik tabeli „nothing/here.db” nie istnieje.\n");
    QTest::newRow("missing table, English")
        << "plinor-lookup" << missingTable << "en_GB.UTF-8" << QByteArray()
        << QByteArray("plinor-lookup: The data file could not be opened.\n"
                      "plinor-lookup: The table file \"nothing/here.db\" does not exist.\n");
    // The engine's message, English only, adds its details in English alone.
    const QStringList damaged{"--table", "damaged.db", "kot"};
    QTest::newRow("damaged table, Polish")
        << "plinor-lookup" << damaged << "pl_PL.UTF-8" << QByteArray()
        << QByteArray("plinor-lookup: Nie udało się otworzyć pliku z danymi.\n"
                      "plinor-lookup: Plik tabeli jest uszkodzony.\n");
    QTest::newRow("damaged table, English")
        << "plinor-lookup" << damaged << "C.UTF-8" << QByteArray()
        << QByteArray(
               "plinor-lookup: The data file could not be opened.\n"
               "plinor-lookup: The table file is damaged: truncated header: it should have 2048 bytes, "
               "the file has 1000\n");
    QTest::newRow("empty text, Polish")
        << "plinor-lookup" << QStringList{"--password-file", "password.txt", " "} << "pl_PL.UTF-8"
        << QByteArray() << QByteArray("plinor-lookup: Nie podano danych dla wyszukiwania.\n");
    QTest::newRow("unknown option, Polish")
        << "plinor-lookup" << QStringList{"--fast", "kot"} << "pl_PL.UTF-8" << QByteArray()
        << QByteArray("plinor-lookup: Nieznana opcja „fast”.\nWięcej informacji: „plinor-lookup --help”.\n");
    QTest::newRow("two modes, Polish")
        << "plinor-lookup" << QStringList{"--words", "--phrase", "kot"} << "pl_PL.UTF-8" << QByteArray()
        << QByteArray("plinor-lookup: podaj tylko jedną z opcji --words i --phrase\n"
                      "Więcej informacji: „plinor-lookup --help”.\n");
    QTest::newRow("window, two modes, Polish")
        << "plinor" << QStringList{"--words", "--phrase", "kot"} << "pl_PL.UTF-8" << QByteArray()
        << QByteArray("plinor: podaj tylko jedną z opcji --words i --phrase\n"
                      "Więcej informacji: „plinor --help”.\n");
    QTest::newRow("broken CSV, Polish")
        << "plinor-mktable" << QStringList{"broken.csv", "broken.db"} << "pl_PL.UTF-8" << QByteArray()
        << QByteArray("plinor-mktable: wiersz 2: pole w cudzysłowie nie jest zamknięte\n");
    QTest::newRow("broken CSV, English")
        << "plinor-mktable" << QStringList{"broken.csv", "broken.db"} << "C.UTF-8" << QByteArray()
        << QByteArray("plinor-mktable: line 2: a quoted field is not closed\n");
    QTest::newRow("table written, Polish")
        << "plinor-mktable" << QStringList{"idioms.csv", "pl.db"} << "pl_PL.UTF-8"
        << QByteArray("Zapisano 1 wpis do pl.db\n") << QByteArray();
}

void TestCommandLine::messagesInTheLocaleLanguage()
{
    QFETCH(QString, tool);
    QFETCH(QStringList, arguments);
    QFETCH(QString, locale);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    const ToolRun run = Run(tool, arguments, {.locale = locale});
    QCOMPARE(run.err, err);
    QCOMPARE(run.out, out);
}

void TestCommandLine::helpInOneLanguage_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("usage");
    for (const char* program : {PLINOR, PLINOR_LOOKUP, PLINOR_MKTABLE}) {
        const QString name = QFileInfo(program).fileName();
        QTest::addRow("%s, Polish", qPrintable(name)) << program << "pl_PL.UTF-8"
                                                      << "Użycie: " + name + " [opcje]";
        QTest::addRow("%s, English", qPrintable(name)) << program << "C.UTF-8"
                                                       << "Usage: " + name + " [options]";
    }
}

void TestCommandLine::helpInOneLanguage()
{
    QFETCH(QString, program);
    QFETCH(QString, locale);
    QFETCH(QString, usage);
    const ToolRun run = RunTool(program, {"--help"}, {.workingDirectory = dir_.path(), .locale = locale});
    QVERIFY2(run.ExitedWith(0), qPrintable(run.Describe()));
    const QString help = QString::fromUtf8(run.out);
    QVERIFY2(help.startsWith(usage), qPrintable(help));
    // Words that only the other language has.
    const QStringList others =
        locale.startsWith("pl") ? QStringList{"Usage", "Options:", "Arguments:", " the ", " of ", " and "}
                                : QStringList{"Użycie", "Opcje:", "Argumenty:", " się ", " jest ", " oraz "};
    for (const QString& other : others)
        QVERIFY2(!help.contains(other), qPrintable(other + " in:\n" + help));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "TestCommandLine.moc"
