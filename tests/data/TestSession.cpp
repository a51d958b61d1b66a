#include "Fixtures.h"
#include "data/TSession.h"
#include "data/TStringField.h"
#include "data/TTable.h"

#include <QDir>
#include <QTest>

#include <deque>
#include <memory>

class TestSession : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void registration();
    void prompt_data();
    void prompt();
    void unencryptedTableNeedsNoPassword();

private:
    QTemporaryDir dir_;
    QString previousDir_;
    std::unique_ptr<TSession> session_;
};

void TestSession::init()
{
    previousDir_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir_.path()));
    session_ = std::make_unique<TSession>();
}

void TestSession::cleanup()
{
    QDir::setCurrent(previousDir_);
    QFile::remove(dir_.filePath("Plinor.db"));
}

void TestSession::registration()
{
    session_->AddPassword("");
    QVERIFY(session_->Passwords().empty());
    session_->AddPassword(std::string(300, 'p'));
    QCOMPARE(session_->Passwords().at(0), std::string(255, 'p'));
}

void TestSession::prompt_data()
{
    QTest::addColumn<QString>("registered");
    QTest::addColumn<QStringList>("typed"); // "<cancel>" cancels the dialog
    QTest::addColumn<bool>("opens");
    QTest::addColumn<int>("prompts");
    QTest::newRow("registered password opens") << "abcdefghijk" << QStringList{} << true << 0;
    QTest::newRow("wrong, then typed right") << "wrongwrong" << QStringList{"abcdefghijk"} << true << 1;
    QTest::newRow("typed wrong twice, then right") << "" << QStringList{"x", "", "abcdefghijk"} << true << 3;
    QTest::newRow("cancelled") << "wrongwrong" << QStringList{"<cancel>"} << false << 1;
    QTest::newRow("case matters") << "ABCDEFGHIJK" << QStringList{"<cancel>"} << false << 1;
}

void TestSession::prompt()
{
    QFETCH(QString, registered);
    QFETCH(QStringList, typed);
    QFETCH(bool, opens);
    QFETCH(int, prompts);
    fixtures::WriteTable(dir_, "Plinor.db", fixtures::IdiomOptions("abcdefghijk"), {{"Kot", "Zwierz"}});
    session_->AddPassword(registered.toStdString());
    std::deque<QString> answers(typed.begin(), typed.end());
    int asked = 0;
    session_->SetPasswordPrompt([&](const std::string& tableName) -> std::optional<std::string> {
        ++asked;
        [&] { QCOMPARE(tableName, std::string("Plinor.db")); }();
        if (answers.empty() || answers.front() == "<cancel>")
            return std::nullopt;
        std::string answer = answers.front().toStdString();
        answers.pop_front();
        return answer;
    });

    TTable table(*session_);
    table.TableName = "Plinor.db";
    TStringField idiom(table, "Idiom", 60);
    TStringField meaning(table, "Znaczenie", 100);
    bool opened = true;
    try {
        table.Open();
    } catch (const std::exception&) {
        opened = false;
    }
    QCOMPARE(opened, opens);
    QCOMPARE(table.Active(), opens);
    QCOMPARE(asked, prompts);
    if (opens) {
        QCOMPARE(idiom.AsString(), std::string("Kot"));
        // A password confirmed in the prompt stays for the rest of the run.
        TTable again(*session_);
        again.TableName = "Plinor.db";
        TStringField againIdiom(again, "Idiom", 60);
        TStringField againMeaning(again, "Znaczenie", 100);
        again.Open();
        QCOMPARE(asked, prompts);
    }
}

void TestSession::unencryptedTableNeedsNoPassword()
{
    fixtures::WriteTable(dir_, "Plinor.db", fixtures::IdiomOptions(), {{"Kot", "Zwierz"}});
    session_->AddPassword("anything");
    int asked = 0;
    session_->SetPasswordPrompt([&](const std::string&) {
        ++asked;
        return std::optional<std::string>();
    });
    TTable table(*session_);
    table.TableName = "Plinor.db";
    TStringField idiom(table, "Idiom", 60);
    TStringField meaning(table, "Znaczenie", 100);
    table.Open();
    QVERIFY(table.Active());
    QCOMPARE(asked, 0);
}

QTEST_GUILESS_MAIN(TestSession)
#include "TestSession.moc"
