#include "Fixtures.h"
#include "IdiomTable.h"
#include "data/ErrorReport.h"
#include "paradox/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <memory>
#include <optional>
#include <stdexcept>
#include <unistd.h>

class TestTTable : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensByBareNameInWorkingDirectory();
    void missingFileFailsUntilItAppears();
    void openFailures_data();
    void openFailures();
    void widerFieldsReadWholeAndOpisIsCut();
    void storedTextIsNotTrimmed();
    void filterRunsOnlyOnReadsAndCalcOnlyAfterAcceptance();
    void settingFilteredAgainGoesBackToFirstAccepted();
    void noAcceptedRecordLeavesNoCurrentRecord();
    void disableControlsNestsAndEnableSendsOneNotice();
    void searchReadsEachRecordOnce_data();
    void searchReadsEachRecordOnce();
    void movePutOffByFilteredIsDoneBeforeAnythingLooks();
    void filterExceptionIsReportedAndAcceptCounts();
    void calcErrorWhileOpeningLeavesTableOpen();
    void navigationScrollsTheHeldWindow();
    void lastAndMoveByThroughTheFilter();
    void firstAndLastAreKnownAfterScrollingBack();
    void readOnlyFieldsRefuseWrites();
    void fileWrittenOverIsNotMixedIn();
    void fieldsLeaveTheirTableWhenDestroyed();
    void fileCutShortWhileOpening_data();
    void fileCutShortWhileOpening();

private:
    QTemporaryDir dir_;
    QString previousDir_;
    std::vector<std::string> reported_;
};

void TestTTable::init()
{
    QVERIFY(dir_.isValid());
    previousDir_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir_.path()));
    reported_.clear();
    SetErrorReporter([this](std::exception_ptr error) { reported_.push_back(ErrorMessage(error)); });
}

void TestTTable::cleanup()
{
    QDir::setCurrent(previousDir_);
    QFile::remove(dir_.filePath("Plinor.db"));
}

void TestTTable::opensByBareNameInWorkingDirectory()
{
    fixtures::WriteTable(dir_, "Plinor.db", fixtures::IdiomOptions(), {{"Ani be, ani me", "Nic"}});
    IdiomTable t;
    QVERIFY(!t.table.Active());
    t.table.Open();
    QVERIFY(t.table.Active());
    QCOMPARE(t.idiom.AsString(), std::string("Ani be, ani me"));
    QCOMPARE(t.opis.AsString(), std::string("Nic"));
    QCOMPARE(t.events, std::vector<TDataEvent>{TDataEvent::Opened});
    t.table.Open(); // already open: nothing happens
    QCOMPARE(t.events.size(), std::size_t(1));
}

void TestTTable::missingFileFailsUntilItAppears()
{
    IdiomTable t;
    QVERIFY_THROWS_EXCEPTION(std::exception, t.table.Open());
    QVERIFY(!t.table.Active());
    QCOMPARE(t.idiom.AsString(), std::string());
    fixtures::WriteTable(dir_, "Plinor.db", fixtures::IdiomOptions(), {{"Kot", "Zwierz"}});
    t.table.Open();
    QVERIFY(t.table.Active());
}

void TestTTable::openFailures_data()
{
    QTest::addColumn<QString>("tableName");
    QTest::addColumn<bool>("numericIdiom");
    QTest::addColumn<bool>("withMeaning");
    QTest::addColumn<QString>("message");
    QTest::newRow("field missing") << "Plinor.db" << false << false << "Znaczenie";
    QTest::newRow("idiom not a character field") << "Plinor.db" << true << true << "Idiom";
    QTest::newRow("not a Paradox name") << "Plinor.txt" << false << true << "type";
}

void TestTTable::openFailures()
{
    QFETCH(QString, tableName);
    QFETCH(bool, numericIdiom);
    QFETCH(bool, withMeaning);
    QFETCH(QString, message);
    paradox::WriterOptions options = fixtures::IdiomOptions();
    std::vector<fixtures::Record> records{{"Kot", "Zwierz"}};
    if (numericIdiom)
        options.fields[0] = {"Idiom", paradox::kNumber, 8};
    if (numericIdiom)
        records[0][0] = std::string(8, '\0');
    if (!withMeaning) {
        options.fields.pop_back();
        records[0].pop_back();
    }
    fixtures::WriteTable(dir_, tableName, options, records);
    IdiomTable t;
    t.table.TableName = tableName.toStdString();
    try {
        t.table.Open();
        QFAIL("the table opened");
    } catch (const std::exception& e) {
        QVERIFY2(QString::fromUtf8(e.what()).contains(message), e.what());
    }
    QVERIFY(!t.table.Active());
    QVERIFY(t.events.empty());
}

void TestTTable::widerFieldsReadWholeAndOpisIsCut()
{
    paradox::WriterOptions options = fixtures::IdiomOptions();
    options.fields = {fixtures::Alpha("IDIOM", 200), fixtures::Alpha("znaczenie", 250)};
    const std::string longIdiom(150, 'i');
    const std::string longMeaning = std::string(100, 'm') + "tail";
    fixtures::WriteTable(dir_, "Plinor.db", options, {{longIdiom, longMeaning}, {"Kot", ""}});
    IdiomTable t;
    t.table.Open();
    QCOMPARE(t.idiom.AsString(), longIdiom);
    QCOMPARE(t.meaning.AsString(), longMeaning);
    QCOMPARE(t.opis.AsString(), std::string(100, 'm'));
    t.table.Next();
    QCOMPARE(t.opis.AsString(), std::string());
}

void TestTTable::storedTextIsNotTrimmed()
{
    fixtures::WriteTable(dir_, "Plinor.db", fixtures::IdiomOptions(), {{"   Kot w worku  ", " x "}});
    IdiomTable t;
    t.table.Open();
    QCOMPARE(t.idiom.AsString(), std::string("   Kot w worku  "));
    QCOMPARE(t.opis.AsString(), std::string(" x "));
}

void TestTTable::filterRunsOnlyOnReadsAndCalcOnlyAfterAcceptance()
{
    fixtures::WriteTable(dir_, "Plinor.db", fixtures::IdiomOptions(),
                         {{"a1", "m1"}, {"b2", "m2"}, {"a3", "m3"}, {"b4", "m4"}, {"a5", "m5"}});
    IdiomTable t(2);
    t.table.Open();
    QCOMPARE(t.filterCalls, 0); // the filter is off until Filtered is set
    QCOMPARE(t.calcCalls, 2);   // the two records the view holds

    t.rejectPrefix = "a";
    t.filterCalls = t.calcCalls = 0;
    t.table.SetFiltered(true);
    QCOMPARE(t.HeldIdioms(), (std::vector<std::string>{"b2", "b4"}));
    QCOMPARE(t.filterCalls, 4); // read a1..b4: enough to fill two rows, no more
    QCOMPARE(t.calcCalls, 2);
    QCOMPARE(t.opis.AsString(), std::string("m2"));

    // Nothing remembers a decision: new criteria judge the very next read.
    t.rejectPrefix = "b";
    t.table.First();
    QCOMPARE(t.HeldIdioms(), (std::vector<std::string>{"a1", "a3"}));
    QCOMPARE(t.acceptNotPreset, 0);
    QCOMPARE(t.opisBeforeCalc, 0);
}

void TestTTable::settingFilteredAgainGoesBackToFirstAccepted()
{
    fixtures::WriteTable(dir_, "Plinor.db", fixtures::IdiomOptions(), IdiomTable::Numbered(6));
    IdiomTable t;
    t.table.Open();
    t.table.SetFiltered(true);
    t.table.MoveBy(3);
    QCOMPARE(t.idiom.AsString(), std::string("idiom 3"));
    t.table.SetFiltered(true);
    QCOMPARE(t.idiom.AsString(), std::string("idiom 0"));
    QVERIFY(t.table.Filtered());
    QVERIFY(t.table.Bof());
}

void TestTTable::noAcceptedRecordLeavesNoCurrentRecord()
{
    fixtures::WriteTable(dir_, "Plinor.db", fixtures::IdiomOptions(), IdiomTable::Numbered(50));
    IdiomTable t(20);
    t.table.Open();
    t.rejectPrefix = "idiom";
    t.filterCalls = t.calcCalls = 0;
    t.table.SetFiltered(true);
    QCOMPARE(t.filterCalls, 50);
    QCOMPARE(t.calcCalls, 0);
    QVERIFY(t.table.IsEmpty());
    QVERIFY(t.table.Eof() && t.table.Bof());
    QCOMPARE(t.idiom.AsString(), std::string());
    QCOMPARE(t.opis.AsString(), std::string());
    t.table.Next();
    t.table.Prior();
    QVERIFY(t.table.IsEmpty());
}

void TestTTable::disableControlsNestsAndEnableSendsOneNotice()
{
    fixtures::WriteTable(dir_, "Plinor.db", fixtures::IdiomOptions(), IdiomTable::Numbered(5));
    IdiomTable t;
    t.table.Open();
    t.events.clear();
    t.table.DisableControls();
    t.table.DisableControls();
    t.table.SetFiltered(true);
    t.table.First();
    t.table.Next();
    t.table.EnableControls();
    QVERIFY(t.events.empty());
    t.table.EnableControls();
    QCOMPARE(t.events, std::vector<TDataEvent>{TDataEvent::DataSetChanged});
    t.table.EnableControls(); // unbalanced: no effect
    QCOMPARE(t.events.size(), std::size_t(1));
    t.table.Next();
    QCOMPARE(t.events.back(), TDataEvent::RecordMoved);
}

void TestTTable::searchReadsEachRecordOnce_data()
{
    QTest::addColumn<bool>("firstSearch");
    QTest::addColumn<QString>("rejectPrefix");
    QTest::addColumn<int>("rows");
    QTest::newRow("first search, nothing matches") << true << "idiom" << 20;
    QTest::newRow("later search, nothing matches") << false << "idiom" << 20;
    QTest::newRow("first search, matches fill the rows") << true << "idiom 1" << 5;
    QTest::newRow("later search, matches fill the rows") << false << "idiom 1" << 5;
    QTest::newRow("later search, everything matches") << false << "" << 20;
}

// The search command reads the table once, and leaves it exactly as a table that took every
// step at once would: the same held records, position and calculations, one notice.
void TestTTable::searchReadsEachRecordOnce()
{
    QFETCH(bool, firstSearch);
    QFETCH(QString, rejectPrefix);
    QFETCH(int, rows);
    fixtures::WriteTable(dir_, "Plinor.db", fixtures::IdiomOptions(), IdiomTable::Numbered(50));
    IdiomTable reference(rows);
    IdiomTable t(rows);
    for (IdiomTable* table : {&reference, &t}) {
        table->table.Open();
        if (!firstSearch)
            table->table.SetFiltered(true);
        table->rejectPrefix = "idiom 4"; // criteria of an earlier search
        table->filterCalls = table->calcCalls = 0;
        table->events.clear();
    }

    // The reference's controls hear every step, so each one reads at once; only its First counts.
    reference.rejectPrefix = rejectPrefix.toStdString();
    reference.table.SetFiltered(true);
    reference.filterCalls = reference.calcCalls = 0;
    reference.table.First();

    t.Search(rejectPrefix.toStdString());
    QCOMPARE(t.filterCalls, reference.filterCalls);
    if (rejectPrefix == "idiom")
        QCOMPARE(t.filterCalls, 50);
    QCOMPARE(t.calcCalls, reference.calcCalls);
    QCOMPARE(t.events, std::vector<TDataEvent>{TDataEvent::DataSetChanged});
    QCOMPARE(t.HeldIdioms(), reference.HeldIdioms());
    QCOMPARE(t.table.ActiveRecord(), reference.table.ActiveRecord());
    QCOMPARE(t.table.IsEmpty(), reference.table.IsEmpty());
    QCOMPARE(t.table.Eof(), reference.table.Eof());
    QCOMPARE(t.table.Bof(), reference.table.Bof());
    QCOMPARE(t.table.AtFirstRecord(), reference.table.AtFirstRecord());
    QCOMPARE(t.table.AtLastRecord(), reference.table.AtLastRecord());
    QCOMPARE(t.opis.AsString(), reference.opis.AsString());
}

void TestTTable::movePutOffByFilteredIsDoneBeforeAnythingLooks()
{
    fixtures::WriteTable(dir_, "Plinor.db", fixtures::IdiomOptions(), IdiomTable::Numbered(6));
    IdiomTable t(2);
    t.table.Open();
    t.rejectPrefix = "idiom 0";
    t.events.clear();
    t.table.DisableControls();
    t.table.SetFiltered(true);
    QCOMPARE(t.idiom.AsString(), std::string("idiom 1"));
    QCOMPARE(t.HeldIdioms(), (std::vector<std::string>{"idiom 1", "idiom 2"}));
    QVERIFY(t.table.Bof() && !t.table.Eof());
    const int read = t.filterCalls;
    QCOMPARE(read, 3);

    t.table.Next();
    QCOMPARE(t.idiom.AsString(), std::string("idiom 2"));
    t.table.EnableControls();
    QCOMPARE(t.filterCalls, read); // no second pass when the controls come back
    QCOMPARE(t.events, std::vector<TDataEvent>{TDataEvent::DataSetChanged});
    QCOMPARE(t.idiom.AsString(), std::string("idiom 2"));
}

void TestTTable::filterExceptionIsReportedAndAcceptCounts()
{
    fixtures::WriteTable(dir_, "Plinor.db", fixtures::IdiomOptions(),
                         {{"keep", "1"}, {"drop", "2"}, {"x", "3"}});
    IdiomTable t(3);
    t.table.OnFilterRecord = [&t](TTable&, bool& Accept) {
        if (t.idiom.AsString() == "drop") {
            Accept = false;
            throw std::runtime_error("filter failed after rejecting");
        }
        if (t.idiom.AsString() == "keep")
            throw std::runtime_error("filter failed before deciding");
    };
    t.table.Open();
    t.table.SetFiltered(true);
    QCOMPARE(t.HeldIdioms(), (std::vector<std::string>{"keep", "x"}));
    QCOMPARE(reported_,
             (std::vector<std::string>{"filter failed before deciding", "filter failed after rejecting"}));
}

void TestTTable::calcErrorWhileOpeningLeavesTableOpen()
{
    fixtures::WriteTable(dir_, "Plinor.db", fixtures::IdiomOptions(), IdiomTable::Numbered(3));
    IdiomTable t;
    bool fail = true;
    t.table.OnCalcFields = [&](TTable&) {
        if (fail)
            throw std::runtime_error("calculation failed");
        t.opis.SetAsString(t.meaning.AsString());
    };
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, t.table.Open());
    QVERIFY(t.table.Active());
    fail = false;
    t.table.First();
    QCOMPARE(t.opis.AsString(), std::string("meaning 0"));
}

void TestTTable::navigationScrollsTheHeldWindow()
{
    fixtures::WriteTable(dir_, "Plinor.db", fixtures::IdiomOptions(), IdiomTable::Numbered(7));
    IdiomTable t(3);
    t.table.Open();
    t.rejectPrefix = "idiom 2"; // accepted: 0 1 3 4 5 6
    t.table.SetFiltered(true);
    QVERIFY(t.table.AtFirstRecord());
    QCOMPARE(t.HeldIdioms(), (std::vector<std::string>{"idiom 0", "idiom 1", "idiom 3"}));
    t.table.Next();
    t.table.Next();
    QCOMPARE(t.table.ActiveRecord(), 2);
    QVERIFY(!t.table.AtFirstRecord() && !t.table.AtLastRecord());
    t.table.Next();
    QCOMPARE(t.HeldIdioms(), (std::vector<std::string>{"idiom 1", "idiom 3", "idiom 4"}));
    QCOMPARE(t.idiom.AsString(), std::string("idiom 4"));
    t.table.Next();
    t.table.Next();
    QCOMPARE(t.idiom.AsString(), std::string("idiom 6"));
    t.table.Next();
    QVERIFY(t.table.Eof());
    QVERIFY(t.table.AtLastRecord());
    QCOMPARE(t.idiom.AsString(), std::string("idiom 6"));
    for (int i = 0; i < 4; ++i)
        t.table.Prior();
    QCOMPARE(t.HeldIdioms(), (std::vector<std::string>{"idiom 1", "idiom 3", "idiom 4"}));
    QCOMPARE(t.table.ActiveRecord(), 0);
    t.table.Prior();
    t.table.Prior();
    QVERIFY(t.table.Bof());
    QVERIFY(t.table.AtFirstRecord());
    QCOMPARE(t.idiom.AsString(), std::string("idiom 0"));

    // A view that wants more rows gets them, and fewer keeps the current record held.
    t.source.AddLink({}, 5);
    QCOMPARE(t.table.RecordCount(), 5);
    t.table.MoveBy(4);
    QCOMPARE(t.idiom.AsString(), std::string("idiom 5"));
}

void TestTTable::lastAndMoveByThroughTheFilter()
{
    fixtures::WriteTable(dir_, "Plinor.db", fixtures::IdiomOptions(), IdiomTable::Numbered(10));
    IdiomTable t(4);
    t.table.Open();
    t.rejectPrefix = "idiom 9";
    t.table.SetFiltered(true);
    t.table.Last();
    QCOMPARE(t.idiom.AsString(), std::string("idiom 8"));
    QCOMPARE(t.HeldIdioms(), (std::vector<std::string>{"idiom 5", "idiom 6", "idiom 7", "idiom 8"}));
    QVERIFY(t.table.AtLastRecord());
    QCOMPARE(t.table.MoveBy(-6), -6);
    QCOMPARE(t.idiom.AsString(), std::string("idiom 2"));
    QCOMPARE(t.table.MoveBy(-5), -2);
    QVERIFY(t.table.AtFirstRecord());
}

void TestTTable::firstAndLastAreKnownAfterScrollingBack()
{
    fixtures::WriteTable(dir_, "Plinor.db", fixtures::IdiomOptions(), IdiomTable::Numbered(12));
    IdiomTable t(5);
    t.table.Open();
    t.rejectPrefix = "idiom 0"; // the first match is not the table's first record
    t.table.SetFiltered(true);
    QCOMPARE(t.table.MoveBy(7), 7);
    QCOMPARE(t.table.MoveBy(-7), -7);
    QCOMPARE(t.idiom.AsString(), std::string("idiom 1"));
    QVERIFY(t.table.AtFirstRecord());
    t.table.Last();
    QCOMPARE(t.table.MoveBy(-6), -6);
    QVERIFY(!t.table.AtFirstRecord() && !t.table.AtLastRecord());
    QCOMPARE(t.table.MoveBy(6), 6);
    QCOMPARE(t.idiom.AsString(), std::string("idiom 11"));
    QVERIFY(t.table.AtLastRecord());
}

void TestTTable::readOnlyFieldsRefuseWrites()
{
    fixtures::WriteTable(dir_, "Plinor.db", fixtures::IdiomOptions(), IdiomTable::Numbered(1));
    IdiomTable t;
    t.table.Open();
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, t.idiom.SetAsString("changed"));
    QCOMPARE(t.idiom.AsString(), std::string("idiom 0"));
}

// Another program writes a new version over the open file: the rows already held stay as they
// were read, each idiom with its own meaning, and a read that would pair the kept idioms with
// the new file's meanings fails instead.
void TestTTable::fileWrittenOverIsNotMixedIn()
{
    fixtures::WriteTable(dir_, "Plinor.db", fixtures::IdiomOptions(), IdiomTable::Numbered(6));
    IdiomTable t(2);
    t.table.Open();
    t.table.SetFiltered(true);
    QVERIFY(!t.table.FileChanged());

    std::vector<fixtures::Record> next = IdiomTable::Numbered(7);
    for (fixtures::Record& record : next)
        record[1] = "new " + record[1];
    const std::vector<std::uint8_t> bytes = fixtures::BuildTable(fixtures::IdiomOptions(), next);
    QFile file(dir_.filePath("Plinor.db"));
    QVERIFY(file.open(QIODevice::WriteOnly)); // in place: the same file, truncated
    QCOMPARE(file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())),
             qint64(bytes.size()));
    file.close();

    QVERIFY(t.table.FileChanged());
    QCOMPARE(t.table.FieldText(1, t.idiom), std::string_view("idiom 1"));
    QCOMPARE(t.table.FieldText(1, t.meaning), std::string_view("meaning 1"));
    t.table.Next();
    QVERIFY_THROWS_EXCEPTION(paradox::Error, t.table.Next());
    QCOMPARE(t.meaning.AsString(), std::string("meaning 1"));

    t.table.Close();
    t.table.Open();
    QVERIFY(!t.table.FileChanged());
    QCOMPARE(t.meaning.AsString(), std::string("new meaning 0"));
}

// A field that goes leaves the table's field list, also while the table is open, and the
// fields after it keep reading their own values; a field that outlives its table reads empty.
void TestTTable::fieldsLeaveTheirTableWhenDestroyed()
{
    fixtures::WriteTable(dir_, "Plinor.db", fixtures::IdiomOptions(), IdiomTable::Numbered(3));
    TSession session;
    auto table = std::make_unique<TTable>(session);
    table->TableName = "Plinor.db";
    auto idiom = std::make_unique<TStringField>(*table, "Idiom", 60);
    TStringField meaning(*table, "Znaczenie", 100);
    table->Open();
    QCOMPARE(idiom->AsString(), std::string("idiom 0"));

    idiom.reset();
    QCOMPARE(table->Fields(), std::vector<TStringField*>{&meaning});
    QVERIFY(!table->FindField("Idiom"));
    QCOMPARE(meaning.Index(), 0);
    QCOMPARE(meaning.AsString(), std::string("meaning 0"));
    table->Next();
    QCOMPARE(meaning.AsString(), std::string("meaning 1"));

    table->Close();
    TStringField again(*table, "Idiom", 60);
    table->Open();
    QCOMPARE(again.AsString(), std::string("idiom 0"));
    QCOMPARE(meaning.AsString(), std::string("meaning 0"));

    table.reset();
    QCOMPARE(meaning.AsString(), std::string());
    QVERIFY_THROWS_EXCEPTION(std::logic_error, meaning.SetAsString("x"));
}

void TestTTable::fileCutShortWhileOpening_data()
{
    QTest::addColumn<double>("keptShare");
    QTest::newRow("cut to nothing") << 0.0;
    QTest::newRow("cut halfway") << 0.5;
}

// Another program cuts the file short after the table has read its header, before it has walked
// its blocks: here while the password is asked for. The open fails, the table stays closed, and
// a later open of a sound file succeeds. Cut at a page's start, the walk meets a page that is no
// longer there; under the sanitizers, nothing the walk held is lost.
void TestTTable::fileCutShortWhileOpening()
{
    QFETCH(double, keptShare);
    const std::vector<fixtures::Record> records = IdiomTable::Numbered(20000);
    const QString path = fixtures::WriteTable(dir_, "Plinor.db", fixtures::IdiomOptions("tajne"), records);
    const auto page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    const auto cut = static_cast<std::uint64_t>(QFileInfo(path).size() * keptShare) / page * page;
    IdiomTable t;
    int asked = 0;
    t.session.SetPasswordPrompt([&](const std::string&) -> std::optional<std::string> {
        ++asked;
        fixtures::Truncate(path, cut);
        return "tajne";
    });
    try {
        t.table.Open();
        QFAIL("the table opened");
    } catch (const paradox::Error& e) {
        QVERIFY2(QByteArray(e.what()).contains("cut short"), e.what());
    }
    QCOMPARE(asked, 1);
    QVERIFY(!t.table.Active());
    QVERIFY(t.events.empty());

    fixtures::WriteTable(dir_, "Plinor.db", fixtures::IdiomOptions("tajne"), records);
    t.table.Open();
    QCOMPARE(t.idiom.AsString(), std::string("idiom 0"));
}

QTEST_GUILESS_MAIN(TestTTable)
#include "TestTTable.moc"
