// plinor --selection and the desktop action "Wyszukaj zaznaczony tekst" on an X server of
// their own: the text selected in another program (here this test, which owns the selection)
// goes to the window, on a private session bus, and is searched for.

#include "DesktopClient.h"
#include "MainFormHarness.h"
#include "app/Application.h"
#include "app/ApplicationService.h"
#include "app/WindowHost.h"
#include "widgets/TComboEdit.h"
#include "widgets/TRadioGroup.h"

#include <QClipboard>
#include <QDBusConnection>
#include <QGuiApplication>
#include <QTest>

using harness::AnswerMessageBoxes;

class TestSelection : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void selectionIsSearchedInTheWindow_data();
    void selectionIsSearchedInTheWindow();
    void desktopActionSearchesTheSelection();
    void nothingSelectedWarnsAsEnterDoes();

private:
    // Selects `selection` (none when empty) and copies `clipboard` (none when empty), as
    // another program would.
    void Select(const QString& selection, const QString& clipboard);

    MainFormHarness harness_;
    std::unique_ptr<WindowHost> host_;
};

void TestSelection::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == "xcb", "run on an X server");
    QVERIFY(QGuiApplication::clipboard()->supportsSelection());
}

void TestSelection::init()
{
    harness_.Start();
    host_ = std::make_unique<WindowHost>([this]() -> TMainForm& { return *harness_.Form(); });
    QVERIFY((new ApplicationService(host_.get()))->Register(QDBusConnection::sessionBus()));
}

void TestSelection::cleanup()
{
    QDBusConnection::sessionBus().unregisterService(ApplicationService::kServiceName);
    QDBusConnection::sessionBus().unregisterObject(ApplicationService::kObjectPath);
    host_.reset();
    harness_.Stop();
    QGuiApplication::clipboard()->clear(QClipboard::Selection);
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
}

void TestSelection::Select(const QString& selection, const QString& clipboard)
{
    QClipboard* board = QGuiApplication::clipboard();
    if (selection.isEmpty())
        board->clear(QClipboard::Selection);
    else
        board->setText(selection, QClipboard::Selection);
    if (clipboard.isEmpty())
        board->clear(QClipboard::Clipboard);
    else
        board->setText(clipboard, QClipboard::Clipboard);
}

void TestSelection::selectionIsSearchedInTheWindow_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("mode");
    QTest::newRow("the selection, not the clipboard") << "\n  kota \t"
                                                      << "pies" << QStringList{"--selection"} << "kota" << 1;
    QTest::newRow("lines of the selection make one")
        << "kota\r\nw worku" << QString() << QStringList{"--selection", "--phrase"} << "kota w worku" << 0;
    QTest::newRow("Polish letters") << QStringLiteral("MUCHĘ nosie") << QString()
                                    << QStringList{"--selection"} << QStringLiteral("MUCHĘ nosie") << 1;
    QTest::newRow("the clipboard when nothing is selected")
        << QString() << "Kot w butach" << QStringList{"--selection", "--phrase"} << "Kot w butach" << 0;
}

void TestSelection::selectionIsSearchedInTheWindow()
{
    QFETCH(QString, selection);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, arguments);
    QFETCH(QString, shown);
    QFETCH(int, mode);
    auto boxes = AnswerMessageBoxes();
    Select(selection, clipboard);
    TMainForm* form = harness_.Form();
    QCOMPARE(desktop::RunPlinor(arguments), 0);
    QTRY_COMPARE(form->EdTekst->text(), shown);
    QTRY_VERIFY(form->Wertal.Active());
    QCOMPARE(form->OpcjeBox->ItemIndex(), mode);
    const QStringList handedOver = harness_.GridIdioms();
    QVERIFY(!handedOver.isEmpty());
    QCOMPARE(handedOver, desktop::RowsOfEnter(harness_, shown, mode));
    QVERIFY(boxes->empty());
}

// The desktop entry's action, through the session bus as a desktop runs it.
void TestSelection::desktopActionSearchesTheSelection()
{
    Select("kota", QString());
    TMainForm* form = harness_.Form();
    form->hide();
    const QDBusMessage reply =
        desktop::Call(ApplicationService::kObjectPath, "org.freedesktop.Application", "ActivateAction",
                      {"search-selection", QVariantList{}, QVariantMap{}});
    QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
    QTRY_VERIFY(form->isVisible());
    QTRY_COMPARE(form->EdTekst->text(), QStringLiteral("kota"));
    QTRY_COMPARE(harness_.GridIdioms(), QStringList{QStringLiteral("Kupować kota w worku")});
}

void TestSelection::nothingSelectedWarnsAsEnterDoes()
{
    auto boxes = AnswerMessageBoxes();
    Select(QString(), QString());
    QCOMPARE(desktop::RunPlinor({"--selection"}), 0);
    QTRY_COMPARE(boxes->size(), std::size_t(1));
    QCOMPARE(boxes->at(0).text, QStringLiteral("Nie podano danych dla wyszukiwania."));
    QVERIFY(!harness_.Form()->Wertal.Active());
}

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    TestSelection test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestSelection.moc"
