// The bundled dictionary: every entry of data/idioms.csv fits the table plinor-mktable builds
// from it, and the built Plinor.db finds what users search for.

#include "ToolRun.h"
#include "csv/Csv.h"
#include "schema/Schema.h"
#include "text/Cp1250.h"
#include "text/QtCp1250.h"

#include <QCollator>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

constexpr std::size_t kIdiom = 0;
constexpr std::size_t kMeaning = 1;
static_assert(std::string_view(schema::kStoredColumns[kIdiom].name) == "Idiom");
static_assert(std::string_view(schema::kStoredColumns[kMeaning].name) == "Znaczenie");

// A dictionary to trust rather than a sample.
constexpr std::size_t kLeastEntries = 5000;

// The usage labels a meaning may open with, at most two and in this order.
constexpr std::size_t kMostLabels = 2;
const QStringList kLabels = {u"pot."_qs,    u"żart."_qs,      u"iron."_qs,
                             u"książk."_qs, u"przestarz."_qs, u"posp."_qs};

struct Entry
{
    std::size_t line;
    QStringList fields; // in the order of schema::kStoredColumns
};

QString Describe(const Entry& entry, std::size_t column)
{
    return QStringLiteral("line %1: %2 \"%3\"")
        .arg(entry.line)
        .arg(QLatin1String(schema::kStoredColumns[column].name), entry.fields[column]);
}

// The row as one text, for messages.
QString Joined(const csv::Row& row)
{
    QStringList fields;
    for (const std::string& field : row.fields)
        fields << QString::fromUtf8(field);
    return fields.join(',');
}

// The words a search in words mode compares: the folded text cut at blanks.
std::vector<std::string> FoldedWords(const std::string& cp1250)
{
    std::vector<std::string> words;
    std::istringstream in(text::Fold(cp1250));
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

bool WithinInOrder(const std::vector<std::string>& shorter, const std::vector<std::string>& longer)
{
    auto at = longer.begin();
    for (const std::string& word : shorter) {
        at = std::find(at, longer.end(), word);
        if (at == longer.end())
            return false;
        ++at;
    }
    return true;
}

} // namespace

class TestDictionary : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fieldsFitTheirColumns_data();
    void fieldsFitTheirColumns();
    void idiomsDifferAfterFolding();
    void noHeadwordIsAVariantOfAnother();
    void meaningsOpenWithKnownLabels();
    void idiomsInPolishOrder();
    void holdsEnoughEntries();
    void searchFindsTheEntry_data();
    void searchFindsTheEntry();

private:
    std::vector<Entry> entries_;
};

// Parses the file as plinor-mktable does: a header row, then one entry per row, blank lines
// skipped.
void TestDictionary::initTestCase()
{
    QFile file(QStringLiteral(WERTAL_SOURCE_DIR "/data/idioms.csv"));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    const std::string content = file.readAll().toStdString();
    QStringList faults;
    try {
        csv::Reader reader(content);
        csv::Row row;
        QVERIFY2(reader.Next(row), "the file is empty");
        const QString expected =
            QStringLiteral("%1,%2").arg(QLatin1String(schema::kStoredColumns[kIdiom].name),
                                        QLatin1String(schema::kStoredColumns[kMeaning].name));
        QVERIFY2(Joined(row) == expected,
                 qPrintable(QStringLiteral("line %1: the header is \"%2\", not \"%3\"")
                                .arg(row.line)
                                .arg(Joined(row), expected)));
        while (reader.Next(row)) {
            if (row.fields.size() == 1 && row.fields[0].empty())
                continue;
            if (row.fields.size() != std::size(schema::kStoredColumns)) {
                faults << QStringLiteral("line %1: %2 fields in \"%3\"")
                              .arg(row.line)
                              .arg(row.fields.size())
                              .arg(Joined(row));
                continue;
            }
            Entry& entry = entries_.emplace_back(Entry{row.line, {}});
            for (const std::string& field : row.fields)
                entry.fields << QString::fromUtf8(field);
        }
    } catch (const csv::ParseError& e) {
        QFAIL(e.what());
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void TestDictionary::fieldsFitTheirColumns_data()
{
    QTest::addColumn<std::size_t>("column");
    for (std::size_t column : {kIdiom, kMeaning})
        QTest::newRow(schema::kStoredColumns[column].name) << column;
}

// Each text is stored in Windows-1250 in a field of fixed size, and is shown and matched
// trimmed: it must convert, fit, and read the same trimmed.
void TestDictionary::fieldsFitTheirColumns()
{
    QFETCH(std::size_t, column);
    const std::size_t size = schema::kStoredColumns[column].size;
    QStringList faults;
    for (const Entry& entry : entries_) {
        const QString& unicode = entry.fields[column];
        const std::optional<std::string> cp1250 = text::ToCp1250(unicode);
        if (!cp1250) {
            const qsizetype bad = text::FirstUnencodable(unicode);
            faults << Describe(entry, column) +
                          QStringLiteral(" holds \"%1\", which Windows-1250 lacks")
                              .arg(unicode.mid(bad, unicode.at(bad).isHighSurrogate() ? 2 : 1));
            continue;
        }
        if (text::Trim(*cp1250).empty())
            faults << Describe(entry, column) + QStringLiteral(" is empty");
        else if (text::Trim(*cp1250).size() != cp1250->size())
            faults << Describe(entry, column) + QStringLiteral(" has blanks at an end");
        if (cp1250->size() > size)
            faults << Describe(entry, column) + QStringLiteral(" has %1 bytes in Windows-1250, more than %2")
                                                    .arg(cp1250->size())
                                                    .arg(size);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

// Two idioms that fold to the same text are one entry twice for a search.
void TestDictionary::idiomsDifferAfterFolding()
{
    std::unordered_map<std::string, std::size_t> lineOf;
    QStringList faults;
    for (const Entry& entry : entries_) {
        const std::optional<std::string> cp1250 = text::ToCp1250(entry.fields[kIdiom]);
        if (!cp1250)
            continue; // fieldsFitTheirColumns names it
        const auto [first, added] = lineOf.emplace(text::Fold(text::Trim(*cp1250)), entry.line);
        if (!added)
            faults << Describe(entry, kIdiom) + QStringLiteral(" repeats line %1").arg(first->second);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

// One entry per idiom: a search in words mode finds a headword by its blank-separated words, so
// a headword whose words all stand, in order, in a longer one is the longer one's variant («Jak
// w banku» in «Pewne jak w banku»). A swapped word goes into the headword after " / ".
void TestDictionary::noHeadwordIsAVariantOfAnother()
{
    std::vector<std::vector<std::string>> words(entries_.size());
    std::unordered_map<std::string, std::vector<std::size_t>> headwordsWith;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const std::optional<std::string> cp1250 = text::ToCp1250(entries_[i].fields[kIdiom]);
        if (!cp1250)
            continue; // fieldsFitTheirColumns names it
        words[i] = FoldedWords(*cp1250);
        for (const std::string& word : words[i])
            if (headwordsWith[word].empty() || headwordsWith[word].back() != i)
                headwordsWith[word].push_back(i);
    }
    QStringList faults;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (words[i].empty())
            continue;
        // Only the headwords that hold its rarest word can hold all its words.
        const auto rarest =
            std::min_element(words[i].begin(), words[i].end(), [&](const auto& a, const auto& b) {
                return headwordsWith[a].size() < headwordsWith[b].size();
            });
        for (std::size_t other : headwordsWith[*rarest])
            if (words[other].size() > words[i].size() && WithinInOrder(words[i], words[other]))
                faults << Describe(entries_[i], kIdiom) + QStringLiteral(" is a variant of line %1 \"%2\"")
                                                              .arg(entries_[other].line)
                                                              .arg(entries_[other].fields[kIdiom]);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

// A lower-case word, or a word ending in a full stop, where the meaning's first word should
// stand is a label made up or misspelt.
void TestDictionary::meaningsOpenWithKnownLabels()
{
    QStringList faults;
    for (const Entry& entry : entries_) {
        const QStringList words = entry.fields[kMeaning].split(u' ');
        qsizetype labels = 0;
        qsizetype previous = -1;
        for (; labels < words.size(); ++labels) {
            const qsizetype label = kLabels.indexOf(words[labels]);
            if (label < 0)
                break;
            if (label <= previous)
                faults << Describe(entry, kMeaning) + QStringLiteral(" has its labels out of order");
            previous = label;
        }
        if (std::size_t(labels) > kMostLabels)
            faults << Describe(entry, kMeaning) + QStringLiteral(" has more than %1 labels").arg(kMostLabels);
        if (labels == words.size() || words[labels].isEmpty() || !words[labels].front().isUpper() ||
            words[labels].endsWith(u'.'))
            faults << Describe(entry, kMeaning) +
                          QStringLiteral(" has no capital after its labels, or a label not of the set");
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

// Users browse the file and the list in the order of a Polish dictionary.
void TestDictionary::idiomsInPolishOrder()
{
    QCollator polish{QLocale(QLocale::Polish)};
    polish.setCaseSensitivity(Qt::CaseInsensitive);
    QStringList faults;
    for (std::size_t i = 1; i < entries_.size(); ++i) {
        const Entry& previous = entries_[i - 1];
        if (polish.compare(previous.fields[kIdiom], entries_[i].fields[kIdiom]) > 0)
            faults << Describe(entries_[i], kIdiom) + QStringLiteral(" sorts before line %1 \"%2\"")
                                                          .arg(previous.line)
                                                          .arg(previous.fields[kIdiom]);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void TestDictionary::holdsEnoughEntries()
{
    QVERIFY2(entries_.size() >= kLeastEntries, qPrintable(QStringLiteral("%1 entries").arg(entries_.size())));
}

void TestDictionary::searchFindsTheEntry_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("idiom");
    QTest::newRow("kot w worku") << u"kot w worku"_qs << u"Kot w worku / Kupować kota w worku"_qs;
    QTest::newRow("pełną parą") << u"pełną parą"_qs << u"Całą / Pełną parą"_qs;
    QTest::newRow("biały kruk") << u"biały kruk"_qs << u"Biały kruk"_qs;
    QTest::newRow("gruszki na wierzbie") << u"gruszki na wierzbie"_qs << u"Obiecywać gruszki na wierzbie"_qs;
    QTest::newRow("wyjść na prostą") << u"wyjść na prostą"_qs << u"Wyjść na prostą"_qs;
}

// In either mode of the window, the search lists the entry with the meaning the CSV gives it.
void TestDictionary::searchFindsTheEntry()
{
    QFETCH(QString, search);
    QFETCH(QString, idiom);
    const auto entry = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const Entry& e) { return e.fields[kIdiom] == idiom; });
    QVERIFY2(entry != entries_.end(), qPrintable(idiom + QStringLiteral(" is not in the dictionary")));
    const QByteArray expected = (idiom + '\t' + entry->fields[kMeaning]).toUtf8();
    QTemporaryDir config;
    for (const char* mode : {"--words", "--phrase"}) {
        const ToolRun run = RunLookup({mode, "--table", WERTAL_DICTIONARY, "--password-file",
                                       WERTAL_SOURCE_DIR "/data/password.txt", search},
                                      {.configHome = config.path()});
        QVERIFY2(run.ExitedWith(0) && run.out.split('\n').contains(expected),
                 qPrintable(QString::fromLatin1(mode) + ' ' + run.Describe()));
    }
}

QTEST_GUILESS_MAIN(TestDictionary)
#include "TestDictionary.moc"
