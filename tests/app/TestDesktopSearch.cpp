// The desktop's own search on a private session bus: GNOME Shell's search provider and
// KRunner's runner, called as the shell and KRunner call them, find what the window's own
// search finds in words mode, with the options the user saved.

#include "DesktopClient.h"
#include "MainFormHarness.h"
#include "app/Application.h"
#include "app/ApplicationService.h"
#include "app/DesktopSearch.h"
#include "app/SearchProviders.h"
#include "app/WindowHost.h"
#include "widgets/TComboEdit.h"
#include "widgets/TDBGrid.h"
#include "widgets/TRadioGroup.h"

#include <QAbstractItemModel>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {
const QString kGnome = QStringLiteral("org.gnome.Shell.SearchProvider2");
const QString kKRunner = QStringLiteral("org.kde.krunner1");

// An idiom and its meaning, as one text that a failed comparison shows.
QString Row(const QString& idiom, const QString& meaning)
{
    return idiom + " | " + meaning;
}
} // namespace

class TestDesktopSearch : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void shellFindsTheRowsOfTheWindow_data();
    void shellFindsTheRowsOfTheWindow();
    void runnerFindsTheRowsOfTheWindow_data();
    void runnerFindsTheRowsOfTheWindow();
    void atMostTenResults();
    void savedOptionsApply();
    void choosingAResultShowsItInTheWindow_data();
    void choosingAResultShowsItInTheWindow();
    void withoutThePasswordNothingIsFoundAndSaidOnce_data();
    void withoutThePasswordNothingIsFoundAndSaidOnce();

private:
    void Serve();
    // The rows the window's own search gives, typed in words mode, at most ten.
    QStringList WindowRows(const QString& text);
    QStringList ShellRows(const QStringList& terms);
    QStringList RunnerRows(const QString& query);
    QDBusMessage Call(const QString& path, const QString& interface, const QString& method,
                      const QVariantList& arguments);

    MainFormHarness harness_;
    std::unique_ptr<WindowHost> host_;
    std::unique_ptr<DesktopSearch> search_;
};

void TestDesktopSearch::init()
{
    harness_.Start();
    Serve();
}

// As plinor serves them: the providers first, then the name.
void TestDesktopSearch::Serve()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(ApplicationService::kServiceName);
    host_ = std::make_unique<WindowHost>([this]() -> TMainForm& { return *harness_.Form(); });
    search_ = std::make_unique<DesktopSearch>();
    QVERIFY(RegisterSearchProviders(bus, *search_, *host_));
    QVERIFY((new ApplicationService(host_.get()))->Register(bus));
}

void TestDesktopSearch::cleanup()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(ApplicationService::kServiceName);
    for (const QString& path :
         {ApplicationService::kObjectPath, GnomeSearchProvider::kObjectPath, KRunnerProvider::kObjectPath})
        bus.unregisterObject(path);
    host_.reset();
    search_.reset();
    harness_.Stop();
}

QDBusMessage TestDesktopSearch::Call(const QString& path, const QString& interface, const QString& method,
                                     const QVariantList& arguments)
{
    const QDBusMessage reply = desktop::Call(path, interface, method, arguments);
    [&] {
        QVERIFY2(reply.type() == QDBusMessage::ReplyMessage,
                 qPrintable(method + ": " + reply.errorMessage()));
    }();
    return reply;
}

QStringList TestDesktopSearch::WindowRows(const QString& text)
{
    desktop::RowsOfEnter(harness_, text, 1);
    QStringList rows;
    const QAbstractItemModel* model = harness_.Form()->MainGrid->model();
    for (int row = 0; row < model->rowCount() && std::size_t(rows.size()) < DesktopSearch::kMaxResults; ++row)
        rows << Row(model->index(row, 0).data().toString(), model->index(row, 1).data().toString());
    return rows;
}

QStringList TestDesktopSearch::ShellRows(const QStringList& terms)
{
    const QString path = GnomeSearchProvider::kObjectPath;
    const QStringList ids =
        Call(path, kGnome, "GetInitialResultSet", {terms}).arguments().value(0).toStringList();
    // Typing on narrows the search; the shell asks again with the results it has.
    const QStringList again =
        Call(path, kGnome, "GetSubsearchResultSet", {ids, terms}).arguments().value(0).toStringList();
    [&] { QCOMPARE(again, ids); }();
    const QDBusMessage metas = Call(path, kGnome, "GetResultMetas", {ids});
    const auto list = qdbus_cast<QList<QVariantMap>>(metas.arguments().value(0).value<QDBusArgument>());
    QStringList rows;
    for (int i = 0; i < list.size(); ++i) {
        [&] { QCOMPARE(list[i].value("id").toString(), ids.value(i)); }();
        rows << Row(list[i].value("name").toString(), list[i].value("description").toString());
    }
    return rows;
}

QStringList TestDesktopSearch::RunnerRows(const QString& query)
{
    const QDBusMessage reply = Call(KRunnerProvider::kObjectPath, kKRunner, "Match", {query});
    const auto matches = qdbus_cast<RunnerMatches>(reply.arguments().value(0).value<QDBusArgument>());
    QStringList rows;
    double relevance = 2;
    for (const RunnerMatch& match : matches) {
        rows << Row(match.text, match.properties.value("subtext").toString());
        // Listed in table order, as the window lists them.
        [&] { QVERIFY(match.relevance < relevance); }();
        relevance = match.relevance;
    }
    return rows;
}

void TestDesktopSearch::shellFindsTheRowsOfTheWindow_data()
{
    QTest::addColumn<QStringList>("terms");
    QTest::addColumn<int>("count");
    QTest::newRow("one word") << QStringList{"kota"} << 1;
    QTest::newRow("two words, another case") << QStringList{"KOT", "w"} << 1;
    QTest::newRow("Polish letters") << QStringList{QStringLiteral("MUCHĘ"), "nosie"} << 1;
    QTest::newRow("an ampersand and a long meaning") << QStringList{QStringLiteral("pianę"), "&"} << 1;
    QTest::newRow("no match") << QStringList{"pies"} << 0;
}

void TestDesktopSearch::shellFindsTheRowsOfTheWindow()
{
    QFETCH(QStringList, terms);
    QFETCH(int, count);
    const QStringList shell = ShellRows(terms);
    QCOMPARE(int(shell.size()), count);
    QCOMPARE(shell, WindowRows(terms.join(' ')));
}

void TestDesktopSearch::runnerFindsTheRowsOfTheWindow_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("count");
    QTest::newRow("one word") << "kota" << 1;
    QTest::newRow("words") << "  kot w " << 1;
    QTest::newRow("Polish letters") << QStringLiteral("Mieć muchę") << 1;
    QTest::newRow("a long meaning") << QStringLiteral("pianę") << 1;
    QTest::newRow("no match") << "pies" << 0;
    // From two letters on: KRunner asks from the first one typed.
    QTest::newRow("one letter") << "w" << 0;
}

void TestDesktopSearch::runnerFindsTheRowsOfTheWindow()
{
    QFETCH(QString, query);
    QFETCH(int, count);
    const QStringList runner = RunnerRows(query);
    QCOMPARE(int(runner.size()), count);
    if (count > 0)
        QCOMPARE(runner, WindowRows(query));
}

void TestDesktopSearch::atMostTenResults()
{
    std::vector<fixtures::Record> records;
    for (int i = 1; i <= 15; ++i)
        records.push_back({"Kot numer " + std::to_string(i), "Znaczenie " + std::to_string(i)});
    harness_.WriteDictionary(fixtures::IdiomOptions(harness::kPassword), records);
    const QStringList shell = ShellRows({"kot"});
    QCOMPARE(std::size_t(shell.size()), DesktopSearch::kMaxResults);
    QCOMPARE(shell, WindowRows("kot"));
    QCOMPARE(RunnerRows("kot"), shell);
}

// Plain letters, saved by the user, find «Mieć» by «miec», in the window as on the desktop.
void TestDesktopSearch::savedOptionsApply()
{
    QVERIFY(RunnerRows("miec nosie").isEmpty());
    cleanup();
    harness_.Start("PlainLetters=true\n");
    Serve();
    const QStringList runner = RunnerRows("miec nosie");
    QCOMPARE(runner.size(), 1);
    QCOMPARE(runner, WindowRows("miec nosie"));
    QCOMPARE(ShellRows({"miec", "nosie"}), runner);
}

void TestDesktopSearch::choosingAResultShowsItInTheWindow_data()
{
    QTest::addColumn<bool>("shell");
    QTest::newRow("GNOME Shell") << true;
    QTest::newRow("KRunner") << false;
}

// The chosen idiom in the search box, searched for as a phrase.
void TestDesktopSearch::choosingAResultShowsItInTheWindow()
{
    QFETCH(bool, shell);
    TMainForm* form = harness_.Form();
    form->hide();
    if (shell) {
        const QStringList ids =
            Call(GnomeSearchProvider::kObjectPath, kGnome, "GetInitialResultSet", {QStringList{"butach"}})
                .arguments()
                .value(0)
                .toStringList();
        QCOMPARE(ids.size(), 1);
        Call(GnomeSearchProvider::kObjectPath, kGnome, "ActivateResult",
             {ids.first(), QStringList{"butach"}, QVariant::fromValue(uint(0))});
    } else {
        const RunnerMatches matches =
            qdbus_cast<RunnerMatches>(Call(KRunnerProvider::kObjectPath, kKRunner, "Match", {"butach"})
                                          .arguments()
                                          .value(0)
                                          .value<QDBusArgument>());
        QCOMPARE(matches.size(), 1);
        Call(KRunnerProvider::kObjectPath, kKRunner, "Run", {matches.first().id, QString()});
    }
    QTRY_VERIFY(form->isVisible());
    QTRY_COMPARE(form->EdTekst->text(), QStringLiteral("Kot w butach"));
    QTRY_VERIFY(form->Wertal.Active());
    QCOMPARE(form->OpcjeBox->ItemIndex(), 0);
    QCOMPARE(harness_.GridIdioms(), QStringList{"Kot w butach"});
}

void TestDesktopSearch::withoutThePasswordNothingIsFoundAndSaidOnce_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("said"); // a pattern
    QTest::newRow("no password") << QByteArray("[General]\n")
                                 << QRegularExpression::escape(QStringLiteral(
                                        "Wyszukiwanie na pulpicie nic nie znajduje: ustawienia nie "
                                        "podają hasła tabeli (TablePassword)."));
    QTest::newRow("a wrong password") << QByteArray("[General]\nTablePassword=wrong\n")
                                      << QStringLiteral("Wyszukiwanie na pulpicie nic nie znajduje: .*");
}

// Never a prompt: the desktop's search has no window to ask in.
void TestDesktopSearch::withoutThePasswordNothingIsFoundAndSaidOnce()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, said);
    QFile ini(harness_.SettingsPath());
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(settings);
    ini.close();
    Session.SetPasswordPrompt([](const std::string&) -> std::optional<std::string> {
        QTest::qFail("the desktop search asked for a password", __FILE__, __LINE__);
        return std::nullopt;
    });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^" + said + "$"));
    QVERIFY(ShellRows({"kota"}).isEmpty());
    QTest::failOnWarning(QRegularExpression("."));
    QVERIFY(RunnerRows("kota").isEmpty());
    QVERIFY(ShellRows({"kot", "w"}).isEmpty());
    Session.SetPasswordPrompt({});
}

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    TestDesktopSearch test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestDesktopSearch.moc"
