// The search options through the dictionary that the window and plinor-lookup share: word
// forms, Polish letters as plain ones, meanings, and with all of them off the plain rule.

#include "PlainRule.h"
#include "csv/Csv.h"
#include "search/IdiomDictionary.h"
#include "text/Cp1250.h"
#include "text/QtCp1250.h"

#include <QFile>
#include <QTest>

#include <set>
#include <string>
#include <vector>

namespace {
std::string Cp1250(const QString& s)
{
    return text::ToCp1250(s).value();
}

struct Entry
{
    std::string idiom;
    std::string meaning;
};

std::vector<Entry> BundledEntries()
{
    QFile file(QStringLiteral(WERTAL_SOURCE_DIR "/data/idioms.csv"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const std::string content = file.readAll().toStdString();
    csv::Reader reader(content);
    csv::Row row;
    std::vector<Entry> entries;
    reader.Next(row); // the header
    while (reader.Next(row))
        if (row.fields.size() == 2)
            entries.push_back({Cp1250(QString::fromStdString(row.fields[0])),
                               Cp1250(QString::fromStdString(row.fields[1]))});
    return entries;
}

IdiomDictionary& Shared()
{
    static IdiomDictionary dictionary;
    return dictionary;
}
} // namespace

class TestSearchOptions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void allOptionsOffGiveTodaysRows();
    void meaningsReadAsProse();
    void options_data();
    void options();
    void missingDictionaryLeavesThePlainRule();
};

void TestSearchOptions::initTestCase()
{
    Shared().Forms().LoadInBackground();
}

namespace {
// Every word of the texts, as written and in lower case, its first three letters, and every two
// neighbouring words as a phrase; then every n-th of them: a pass judges every entry for every
// search, so it would grow with the square of the dictionary; this keeps it to some 4,000
// searches however large it grows.
std::vector<std::string> Searches(const std::vector<std::string>& texts, std::vector<std::string> searches)
{
    constexpr std::size_t kSearches = 4000;
    std::set<std::string> found;
    for (const std::string& text : texts) {
        const std::vector<std::string> words = reference::Words(text);
        for (std::size_t i = 0; i < words.size(); ++i) {
            found.insert(words[i]);
            found.insert(text::ToCp1250(text::ToUnicode(words[i]).toLower()).value_or(words[i]));
            found.insert(words[i].substr(0, 3));
            if (i + 1 < words.size())
                found.insert(words[i] + ' ' + words[i + 1]);
        }
    }
    const std::size_t stride = found.size() / kSearches + 1;
    std::size_t at = 0;
    for (const std::string& search : found)
        if (at++ % stride == 0)
            searches.push_back(search);
    return searches;
}

QString Describe(bool wordsMode, const std::string& search, const Entry& entry, bool expected)
{
    return QStringLiteral("%1 «%2» in «%3» – «%4»: the rule says %5")
        .arg(wordsMode ? "words" : "phrase", text::ToUnicode(search), text::ToUnicode(entry.idiom),
             text::ToUnicode(entry.meaning))
        .arg(expected);
}
} // namespace

// Searches made of the bundled idioms' words in both modes over the whole bundled dictionary,
// with its meanings given to the filter as the table gives them.
void TestSearchOptions::allOptionsOffGiveTodaysRows()
{
    const std::vector<Entry> entries = BundledEntries();
    QVERIFY(entries.size() > 600);
    std::vector<std::string> texts;
    for (const Entry& entry : entries)
        texts.push_back(entry.idiom);
    const std::vector<std::string> searches = Searches(texts, {"be,", "  kota \t w ", "\xa0", "-"});
    // Each text read by the reference once, not once for every pair.
    std::vector<reference::Idiom> idioms;
    for (const Entry& entry : entries)
        idioms.emplace_back(entry.idiom);
    IdiomDictionary& dictionary = Shared();
    int matched = 0;
    for (const bool wordsMode : {true, false}) {
        for (const std::string& search : searches) {
            dictionary.StoreCriteria(search, wordsMode);
            const reference::Search expectedSearch(search);
            for (std::size_t i = 0; i < entries.size(); ++i) {
                const Entry& entry = entries[i];
                const bool expected = reference::PlainRule(idioms[i], expectedSearch, wordsMode);
                if (dictionary.Matches(entry.idiom, entry.meaning) != expected)
                    QFAIL(qPrintable(Describe(wordsMode, search, entry, expected)));
                matched += expected;
            }
        }
    }
    QVERIFY(matched > 10000);
}

// With the meanings on alone, searches made of the bundled meanings' words, punctuation and
// word beginnings among them: the idiom keeps the plain rule, the meaning follows the rule of
// prose.
void TestSearchOptions::meaningsReadAsProse()
{
    const std::vector<Entry> entries = BundledEntries();
    QVERIFY(entries.size() > 600);
    std::vector<std::string> texts;
    for (const Entry& entry : entries)
        texts.push_back(entry.meaning);
    const std::vector<std::string> searches = Searches(texts, {"be,", "oczy", "(np.", "np.", "-", "1"});
    std::vector<reference::Idiom> idioms;
    std::vector<reference::Meaning> meanings;
    for (const Entry& entry : entries) {
        idioms.emplace_back(entry.idiom);
        meanings.emplace_back(entry.meaning);
    }
    IdiomDictionary& dictionary = Shared();
    int byMeaning = 0;
    for (const bool wordsMode : {true, false}) {
        for (const std::string& search : searches) {
            dictionary.StoreCriteria(search, wordsMode, {false, false, true});
            const reference::Search expectedSearch(search);
            for (std::size_t i = 0; i < entries.size(); ++i) {
                const Entry& entry = entries[i];
                const bool idiom = reference::PlainRule(idioms[i], expectedSearch, wordsMode);
                const bool meaning = reference::MeaningRule(meanings[i], expectedSearch, wordsMode);
                if (dictionary.Matches(entry.idiom, entry.meaning) != (idiom || meaning))
                    QFAIL(qPrintable(Describe(wordsMode, search, entry, idiom || meaning)));
                byMeaning += meaning && !idiom;
            }
        }
    }
    QVERIFY(byMeaning > 10000);
}

void TestSearchOptions::options_data()
{
    QTest::addColumn<QString>("idiom");
    QTest::addColumn<QString>("meaning");
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("wordsMode");
    QTest::addColumn<QString>("options"); // f: all forms, p: plain letters, m: meanings
    QTest::addColumn<bool>("matches");

    const QString hands = QStringLiteral("Nie mieć ani rąk, ani nóg");
    auto row = [](const char* name, const QString& idiom, const QString& search, bool wordsMode,
                  const char* options, bool matches, const QString& meaning = {}) {
        QTest::newRow(name) << idiom << meaning << search << wordsMode << QString::fromLatin1(options)
                            << matches;
    };
    // Stems: every form of «ręka» and the irregular forms of verbs and nouns.
    row("ręka ~ rękę", "Dać sobie rękę uciąć", "ręka", true, "f", true);
    row("ręka !~ rękę without forms", "Dać sobie rękę uciąć", "ręka", true, "", false);
    row("ręka ~ ręką", "Jak ręką odjął", "ręka", true, "f", true);
    row("ręka ~ ręce", "Ręce opadają", "ręka", true, "f", true);
    row("ręka ~ rąk, next to a comma", hands, "ręka", true, "f", true);
    row("rąk ~ rękami", "Siedzieć z założonymi rękami", "rąk", true, "f", true);
    row("wziąć ~ weźmie", "Dać komuś palec, a weźmie całą rękę", "wziąć", true, "f", true);
    row("pies ~ psa", "Nie dla psa kiełbasa", "pies", true, "f", true);
    row("oko ~ oczy", "Mieć oczy dookoła głowy", "oko", true, "f", true);
    row("mieć ~ ma", "Ma muchy w nosie", "mieć", true, "f", true);
    row("być ~ jest", "Co jest grane", "być", true, "f", true);
    row("every search word by its forms", "Kupować kota w worku", "worek kot", true, "f", true);
    row("every search word, or no match", "Kupować kota w worku", "kot pies", true, "f", false);
    row("unknown words only as they are", "Kwakwa kwaku", "kwaku", true, "f", true);
    row("unknown words not by their look", "Kwakwa kwaku", "kwakwy", true, "f", false);
    // The dictionary's wrong readings, dropped; the right ones kept.
    row("mieć !~ miotła, a form of mieść", "Nowa miotła", "mieć", true, "f", false);
    row("mieść ~ miotła", "Nowa miotła", "mieść", true, "f", true);
    row("zły !~ niezłe", "Niezłe ziółko", "zły", true, "f", false);
    row("zły ~ złe", "Złe licho nie śpi", "zły", true, "f", true);
    row("stać !~ stanie, of the noun stan", "W stanie błogosławionym", "stać", true, "f", false);
    row("stać ~ stoi", "Stoi jak słup", "stać", true, "f", true);
    row("stać się ~ stanie się", "Co się stanie", "stać się", true, "f", true);
    row("phrase stać się ~ stanie się", "Wszystko stanie się jasne", "stać się", false, "f", true);
    row("phrase stac sie ~ stanie się", "Wszystko stanie się jasne", "stac sie", false, "fp", true);
    row("stać się !~ a text without się", "W stanie błogosławionym", "stać się", false, "f", false);
    row("stać !~ stanie in a meaning", QStringLiteral("Prawa ręka"), "stać", true, "fm", false,
        QStringLiteral("W dobrym stanie"));
    // Punctuation next to words.
    row("pies, with its comma", "Ni pies, ni wydra", "pies", true, "f", true);
    row("pies, plain: the comma belongs to the word", "Ni pies, ni wydra", "pies", true, "", false);
    row("a search word's own punctuation", "Ni pies, ni wydra", "wydra!", true, "f", true);
    // Phrase mode with forms.
    row("phrase by its words' forms", "Kupować kota w worku", "kot w worek", false, "f", true);
    row("phrase words in their order", "Kupować kota w worku", "worek w kot", false, "f", false);
    row("phrase words next to one another", "Kupować kota w worku", "kot worek", false, "f", false);
    row("phrase over punctuation", "Ni pies, ni wydra", "psa ni wydrę", false, "f", true);
    row("phrase still found inside words", "Kupować kota w worku", "ować ko", false, "f", true);
    // Text without Polish letters, in both modes.
    row("glowa ~ Głowa", "Głowa do góry", "glowa", true, "p", true);
    row("glowa !~ Głowa without the option", "Głowa do góry", "glowa", true, "", false);
    row("phrase without Polish letters", "Głowa do góry", "owa do gor", false, "p", true);
    row("phrase with Polish letters typed too", "Głowa do góry", "GŁOWA DO GORY", false, "p", true);
    row("reka ~ rąk with forms", hands, "reka", true, "fp", true);
    row("reka !~ rąk without forms", hands, "reka", true, "p", false);
    row("phrase reka ~ ręce", "Ręce opadają", "reka opada", false, "fp", true);
    // Meanings.
    const QString right = QStringLiteral("Prawa ręka");
    const QString trusted = QStringLiteral("Najbliższy, zaufany współpracownik");
    row("a word of the meaning", right, "zaufany", true, "m", true, trusted);
    row("meanings only with the option", right, "zaufany", true, "", false, trusted);
    row("a phrase of the meaning", right, "zaufany współpracownik", false, "m", true, trusted);
    row("a phrase of the meaning's whole words", right, "zaufany wsp", false, "m", false, trusted);
    row("the idiom still matches", right, "prawa", true, "m", true, trusted);
    row("idiom and meaning are not mixed", right, "prawa zaufany", true, "m", false, trusted);
    row("meaning by its forms", right, "zaufanego najbliższego", true, "fm", true, trusted);
    row("meaning without Polish letters", right, "wspolpracownik", true, "pm", true, trusted);
    // A meaning is prose: a word is a run of letters and digits, whatever the other options.
    const QString close = QStringLiteral("Przyjaciel od serca");
    const QString friendly = QStringLiteral("Ktoś bliski, zaufany (np. brat); «swój»");
    for (const char* options : {"m", "pm", "fm", "fpm"}) {
        const QByteArray o(options);
        row(("word before a comma, " + o).constData(), close, "bliski", true, options, true, friendly);
        row(("word before a bracket, " + o).constData(), close, "brat", true, options, true, friendly);
        row(("word in quotes, " + o).constData(), close, "swój", true, options, true, friendly);
        row(("typed with its punctuation, " + o).constData(), close, "(bliski)", true, options, true,
            friendly);
        row(("phrase across a comma, " + o).constData(), close, "bliski, zaufany", false, options, true,
            friendly);
        row(("no word of the meaning, " + o).constData(), close, "bliscy", true, options, o.contains('f'),
            friendly);
    }
    // A phrase in a meaning neither begins nor ends inside a word.
    const QString eyes = QStringLiteral("Rzecz oczywista; uroczyście; przekroczyć granicę");
    for (const char* options : {"m", "pm"}) {
        const QByteArray o(options);
        row(("phrase not at a word's start, " + o).constData(), close, "oczy", false, options, false, eyes);
        row(("phrase not to a word's end, " + o).constData(), close, "rzecz ocz", false, options, false,
            eyes);
        row(("phrase of whole words, " + o).constData(), close, "rzecz oczywista", false, options, true,
            eyes);
        row(("a phrase's own punctuation, " + o).constData(), close, "; uroczyście;", false, options, true,
            eyes);
        row(("phrase from punctuation, " + o).constData(), close, "; przekroczyć", false, options, true,
            eyes);
        row(("no word inside a word, " + o).constData(), close, "oczy", true, options, false, eyes);
    }
    row("digits make words too", close, "2", true, "m", true, QStringLiteral("Na 2 sposoby"));
    row("no words, nothing found", close, "-", true, "m", false, QStringLiteral("Ni to - ni owo"));
    // The idiom keeps its own rule when the meanings are on alone.
    const QString bee = QStringLiteral("Ani be, ani me");
    row("idiom: the comma belongs to the word", bee, "be", true, "m", false, QStringLiteral("Nic"));
    row("idiom: a phrase inside a word", bee, "ni b", false, "m", true, QStringLiteral("Nic"));
    row("meaning: the comma does not", close, "be", true, "m", true, bee);
}

void TestSearchOptions::options()
{
    QFETCH(QString, idiom);
    QFETCH(QString, meaning);
    QFETCH(QString, search);
    QFETCH(bool, wordsMode);
    QFETCH(QString, options);
    QFETCH(bool, matches);
    IdiomDictionary& dictionary = Shared();
    if (options.contains('f') && !dictionary.Forms().Load())
        QSKIP("The Polish dictionary (package hunspell-pl) is not installed");
    dictionary.StoreCriteria(Cp1250(search), wordsMode,
                             {options.contains('f'), options.contains('p'), options.contains('m')});
    QCOMPARE(dictionary.Matches(Cp1250(idiom), Cp1250(meaning)), matches);
}

void TestSearchOptions::missingDictionaryLeavesThePlainRule()
{
    IdiomDictionary dictionary;
    dictionary.UseFormsDictionary("/nonexistent/xx_XX");
    QVERIFY(!dictionary.Forms().Installed());
    QVERIFY(QString::fromStdString(dictionary.Forms().MissingMessage().English()).contains("hunspell-pl"));
    dictionary.StoreCriteria("pies", true, {true, false, false});
    QVERIFY(dictionary.Matches("Pies ogrodnika"));
    QVERIFY(!dictionary.Matches("Nie dla psa kie\xb3\x62\x61sa"));
}

QTEST_GUILESS_MAIN(TestSearchOptions)
#include "TestSearchOptions.moc"
