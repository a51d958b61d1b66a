// One window in the desktop session, on a private session bus: a second plinor hands its
// search to the first window and ends, and the desktop raises the window and opens searches
// in it through org.freedesktop.Application, as its clients call it.

#include "DesktopClient.h"
#include "MainFormHarness.h"
#include "app/Application.h"
#include "app/ApplicationService.h"
#include "app/WindowHost.h"
#include "widgets/TComboEdit.h"
#include "widgets/TRadioGroup.h"

#include <QDBusConnection>
#include <QTest>

using desktop::RunPlinor;
using harness::AnswerMessageBoxes;

class TestSingleWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void secondPlinorHandsItsSearchOver_data();
    void secondPlinorHandsItsSearchOver();
    void secondPlinorWithoutTextRaisesTheWindow();
    void activateRaisesTheWindow();
    void openSearchesForSearchUris_data();
    void openSearchesForSearchUris();
    void searchUriKeepsAnyText_data();
    void searchUriKeepsAnyText();
    void withoutSessionBusEveryWindowIsItsOwn();

private:
    // Calls a method of org.freedesktop.Application as the desktop does.
    void CallApplication(const QString& method, const QVariantList& arguments);
    QStringList RowsOfEnter(const QString& text, int mode)
    {
        return desktop::RowsOfEnter(harness_, text, mode);
    }

    MainFormHarness harness_;
    TMainForm* form_ = nullptr;
    std::unique_ptr<WindowHost> host_;
};

void TestSingleWindow::initTestCase()
{
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under dbus-run-session");
}

void TestSingleWindow::init()
{
    harness_.Start();
    form_ = harness_.Form();
    host_ = std::make_unique<WindowHost>([this]() -> TMainForm& { return *harness_.Form(); });
    QVERIFY((new ApplicationService(host_.get()))->Register(QDBusConnection::sessionBus()));
}

void TestSingleWindow::cleanup()
{
    QDBusConnection::sessionBus().unregisterService(ApplicationService::kServiceName);
    QDBusConnection::sessionBus().unregisterObject(ApplicationService::kObjectPath);
    host_.reset();
    form_ = nullptr;
    harness_.Stop();
}

void TestSingleWindow::CallApplication(const QString& method, const QVariantList& arguments)
{
    const QDBusMessage reply =
        desktop::Call(ApplicationService::kObjectPath, "org.freedesktop.Application", method, arguments);
    QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
}

void TestSingleWindow::secondPlinorHandsItsSearchOver_data()
{
    QTest::addColumn<int>("modeBefore");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("mode");
    QTest::newRow("words") << 1 << QStringList{"kota"} << "kota" << 1;
    QTest::newRow("--phrase") << 1 << QStringList{"--phrase", "kot"} << "kot" << 0;
    QTest::newRow("--words, Polish letters, as several arguments")
        << 0 << QStringList{"--words", QStringLiteral("MIEĆ"), "nosie"} << QStringLiteral("MIEĆ nosie") << 1;
    // The same search as a first start's, whatever the window was set to.
    QTest::newRow("no mode searches words") << 0 << QStringList{"kot"} << "kot" << 1;
    QTest::newRow("a text of URI delimiters")
        << 1 << QStringList{"--phrase", "--", "-a?b#c%20&d"} << "-a?b#c%20&d" << 0;
}

void TestSingleWindow::secondPlinorHandsItsSearchOver()
{
    QFETCH(int, modeBefore);
    QFETCH(QStringList, arguments);
    QFETCH(QString, shown);
    QFETCH(int, mode);
    auto boxes = AnswerMessageBoxes();
    form_->OpcjeBox->SetItemIndex(modeBefore);
    form_->hide();
    QCOMPARE(RunPlinor(arguments), 0);
    QTRY_COMPARE(form_->EdTekst->text(), shown);
    QTRY_VERIFY(form_->Wertal.Active());
    QVERIFY(form_->isVisible());
    QCOMPARE(form_->OpcjeBox->ItemIndex(), mode);
    const QStringList handedOver = harness_.GridIdioms();
    QCOMPARE(handedOver, RowsOfEnter(shown, mode));
    QVERIFY(boxes->empty());
}

void TestSingleWindow::secondPlinorWithoutTextRaisesTheWindow()
{
    harness_.Search("kota");
    const QStringList before = harness_.GridIdioms();
    form_->hide();
    QCOMPARE(RunPlinor({}), 0);
    QTRY_VERIFY(form_->isVisible());
    QCOMPARE(form_->EdTekst->text(), QStringLiteral("kota"));
    QCOMPARE(harness_.GridIdioms(), before);
}

void TestSingleWindow::activateRaisesTheWindow()
{
    form_->showMinimized();
    CallApplication("Activate", {QVariantMap{}});
    QTRY_VERIFY(form_->isVisible() && !form_->isMinimized());
    QVERIFY(!form_->Wertal.Active());
}

void TestSingleWindow::openSearchesForSearchUris_data()
{
    QTest::addColumn<QStringList>("uris");
    QTest::addColumn<QString>("shown"); // empty: no search
    QTest::addColumn<int>("mode");
    QTest::newRow("words") << QStringList{"wertal:kota"} << "kota" << 1;
    QTest::newRow("phrase, encoded") << QStringList{"wertal:kot%20w?mode=phrase"} << "kot w" << 0;
    QTest::newRow("Polish letters, encoded")
        << QStringList{"wertal:Kupowa%C4%87?mode=words"} << QStringLiteral("Kupować") << 1;
    QTest::newRow("the last search of several")
        << QStringList{"wertal:pies", "file:///etc/hostname", "wertal:kot?mode=phrase"} << "kot" << 0;
    QTest::newRow("no search among them") << QStringList{"file:///etc/hostname"} << QString() << 1;
}

void TestSingleWindow::openSearchesForSearchUris()
{
    QFETCH(QStringList, uris);
    QFETCH(QString, shown);
    QFETCH(int, mode);
    form_->hide();
    CallApplication("Open", {uris, QVariantMap{}});
    QTRY_VERIFY(form_->isVisible());
    if (shown.isEmpty()) {
        QCOMPARE(form_->EdTekst->text(), QString());
        QVERIFY(!form_->Wertal.Active());
        return;
    }
    QTRY_COMPARE(form_->EdTekst->text(), shown);
    QTRY_VERIFY(form_->Wertal.Active());
    QCOMPARE(form_->OpcjeBox->ItemIndex(), mode);
    const QStringList opened = harness_.GridIdioms();
    QCOMPARE(opened, RowsOfEnter(shown, mode));
}

void TestSingleWindow::searchUriKeepsAnyText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wordsMode");
    QTest::newRow("plain") << "kota w worku" << true;
    QTest::newRow("delimiters") << "a?b#c&d=e/f:g" << false;
    QTest::newRow("percent signs") << "100% %20 %zz" << true;
    QTest::newRow("leading slashes") << "//kot" << false;
    QTest::newRow("Polish letters") << QStringLiteral("Zażółć gęślą jaźń") << true;
}

void TestSingleWindow::searchUriKeepsAnyText()
{
    QFETCH(QString, text);
    QFETCH(bool, wordsMode);
    const QString uri = SearchUri{text, wordsMode}.ToString();
    const std::optional<SearchUri> parsed = SearchUri::Parse(uri);
    QVERIFY2(parsed, qPrintable(uri));
    QCOMPARE(parsed->text, text);
    QCOMPARE(parsed->wordsMode, wordsMode);
}

// Without a session bus there is no running window to reach: plinor starts its own.
void TestSingleWindow::withoutSessionBusEveryWindowIsItsOwn()
{
    const QDBusConnection none =
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent"), "none");
    QVERIFY(!none.isConnected());
    WindowHost host([this]() -> TMainForm& { return *form_; });
    QVERIFY(!(new ApplicationService(&host))->Register(none));
    QVERIFY(!HandToRunningWindow(none, SearchUri{"kota"}));
}

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    TestSingleWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestSingleWindow.moc"
