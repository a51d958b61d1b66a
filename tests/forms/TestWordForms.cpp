#include "forms/IrregularForms.h"
#include "forms/WordForms.h"
#include "text/Cp1250.h"
#include "text/DictionaryText.h"
#include "text/QtCp1250.h"

#include <hunspell/hunspell.hxx>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {
std::string Folded(const QString& word)
{
    return text::Fold(text::ToCp1250(word).value());
}

// Whether the first word of a search and a word of an idiom share a base form.
bool ShareStem(WordForms& forms, const QString& search, const QString& idiomWord, bool plainLetters)
{
    std::vector<std::string> words;
    for (const QString& word : search.split(' '))
        words.push_back(Folded(word));
    const std::vector<WordForms::StemId> wanted = forms.SearchStems(words.front(), plainLetters, words);
    const auto stems = forms.Stems(forms.Word(Folded(idiomWord)), plainLetters);
    return std::any_of(stems.begin(), stems.end(), [&](WordForms::StemId stem) {
        return std::binary_search(wanted.begin(), wanted.end(), stem);
    });
}

WordForms& Polish()
{
    static WordForms forms;
    return forms;
}
} // namespace

class TestWordForms : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void stems_data();
    void stems();
    void eachWordIsStemmedOnce();
    void irregularTableIsSortedAndItsBaseFormsAreWords();
    void exclusionTableIsSortedAndDropsReadingsTheDictionaryGives();
    void missingDictionary();
    void anotherDictionaryByItsFiles();
    void charsets_data();
    void charsets();
};

void TestWordForms::initTestCase()
{
    Polish().LoadInBackground();
}

void TestWordForms::stems_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("idiomWord");
    QTest::addColumn<bool>("plainLetters");
    QTest::addColumn<bool>("share");
    for (const char* form : {"ręka", "rękę", "ręką", "ręce", "rąk", "rękami", "RĘKOMA"})
        QTest::addRow("ręka ~ %s", form) << "ręka" << QString::fromUtf8(form) << false << true;
    QTest::newRow("rąk ~ ręka") << "rąk"
                                << "ręka" << false << true;
    QTest::newRow("wziąć ~ weźmie") << "wziąć"
                                    << "weźmie" << false << true;
    QTest::newRow("weźmie ~ wziął") << "weźmie"
                                    << "wziął" << false << true;
    QTest::newRow("pies ~ psa") << "pies"
                                << "psa" << false << true;
    QTest::newRow("pies ~ psy") << "pies"
                                << "Psy" << false << true;
    QTest::newRow("oko ~ oczy") << "oko"
                                << "oczy" << false << true;
    QTest::newRow("oczami ~ okiem") << "oczami"
                                    << "okiem" << false << true;
    QTest::newRow("mieć ~ ma") << "mieć"
                               << "ma" << false << true;
    QTest::newRow("być ~ jest") << "być"
                                << "jest" << false << true;
    QTest::newRow("być ~ są") << "być"
                              << "są" << false << true;
    QTest::newRow("iść ~ szedł") << "iść"
                                 << "szedł" << false << true;
    QTest::newRow("człowiek ~ ludzie") << "człowiek"
                                       << "ludzie" << false << true;
    QTest::newRow("proper name ~ its form") << "Rzym"
                                            << "Rzymu" << false << true;
    QTest::newRow("unknown word ~ itself") << "kwakwa"
                                           << "KWAKWA" << false << true;
    QTest::newRow("unknown word !~ its look-alike") << "kwakwa"
                                                    << "kwakwy" << false << false;
    QTest::newRow("pies !~ kot") << "pies"
                                 << "kot" << false << false;
    QTest::newRow("ręka !~ rak") << "ręka"
                                 << "rak" << false << false;
    QTest::newRow("reka !~ ręka with Polish letters") << "reka"
                                                      << "ręka" << false << false;
    QTest::newRow("reka ~ rąk without them") << "reka"
                                             << "rąk" << true << true;
    QTest::newRow("glowa ~ głowy") << "glowa"
                                   << "głowy" << true << true;
    QTest::newRow("glowy ~ głową") << "glowy"
                                   << "głową" << true << true;
    QTest::newRow("wziac ~ weźmie") << "wziac"
                                    << "weźmie" << true << true;
    QTest::newRow("zolwia ~ żółwia") << "zolwia"
                                     << "żółwia" << true << true;
    QTest::newRow("mieć !~ miotła") << "mieć"
                                    << "miotła" << false << false;
    QTest::newRow("mieść ~ miotła") << "mieść"
                                    << "miotła" << false << true;
    QTest::newRow("zły !~ niezłego") << "zły"
                                     << "niezłego" << false << false;
    QTest::newRow("stać !~ stanie") << "stać"
                                    << "stanie" << false << false;
    QTest::newRow("stan ~ stanie") << "stan"
                                   << "stanie" << false << true;
    QTest::newRow("stanąć ~ stanie") << "stanąć"
                                     << "stanie" << false << true;
    QTest::newRow("stać się ~ stanie") << "stać się"
                                       << "stanie" << false << true;
    QTest::newRow("stać się ~ staniesz") << "stać się"
                                         << "staniesz" << false << true;
    QTest::newRow("stać się ~ stoi") << "stać się"
                                     << "stoi" << false << true;
    QTest::newRow("stac sie ~ stanie") << "stac sie"
                                       << "stanie" << true << true;
    QTest::newRow("stac !~ stanie") << "stac"
                                    << "stanie" << true << false;
    QTest::newRow("glowa !~ kot") << "glowa"
                                  << "kot" << true << false;
}

void TestWordForms::stems()
{
    QFETCH(QString, search);
    QFETCH(QString, idiomWord);
    QFETCH(bool, plainLetters);
    QFETCH(bool, share);
    if (!Polish().Load())
        QSKIP("The Polish dictionary (package hunspell-pl) is not installed");
    QCOMPARE(ShareStem(Polish(), search, idiomWord, plainLetters), share);
}

void TestWordForms::eachWordIsStemmedOnce()
{
    if (!Polish().Load())
        QSKIP("The Polish dictionary (package hunspell-pl) is not installed");
    const WordForms::WordId first = Polish().Word(Folded("głowę"));
    const std::size_t words = Polish().DistinctWords();
    QCOMPARE(Polish().Find(Folded("głowę")), first);
    QCOMPARE(Polish().Word(Folded("głowę")), first);
    QCOMPARE(Polish().DistinctWords(), words);
    QCOMPARE(Polish().Find(Folded("głowach")), WordForms::kUnknownWord);
}

void TestWordForms::irregularTableIsSortedAndItsBaseFormsAreWords()
{
    QFile file(QStringLiteral(WERTAL_SOURCE_DIR "/data/irregular-forms.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray previous;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().chopped(1);
        if (line.startsWith('#'))
            continue;
        QCOMPARE(line.count(' '), 1);
        QVERIFY2(previous < line, line.constData());
        QVERIFY2(text::ToCp1250(QString::fromUtf8(line)).has_value(), line.constData());
        previous = line;
    }
    QVERIFY(!previous.isEmpty());

    const IrregularForms table;
    QCOMPARE(table.BasesOf(Folded("oczami")), std::vector<std::string_view>{"oko"});
    QVERIFY(table.BasesOf(Folded("oko")).empty());
    if (!Polish().Load())
        QSKIP("The Polish dictionary (package hunspell-pl) is not installed");
    for (const IrregularForms::Pair& pair : table.Pairs())
        QVERIFY2(Polish().Knows(text::Fold(pair.base)), text::ToUnicode(pair.base).toUtf8().constData());
}

// Each line drops a reading that Hunspell gives: one it no longer gives is a dead line.
void TestWordForms::exclusionTableIsSortedAndDropsReadingsTheDictionaryGives()
{
    QFile file(QStringLiteral(WERTAL_SOURCE_DIR "/data/form-exclusions.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray previous;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().chopped(1);
        if (line.startsWith('#') || line.isEmpty())
            continue;
        QVERIFY2(line.count(' ') == 1 || line.endsWith(" się"), line.constData());
        QVERIFY2(previous < line, line.constData());
        previous = line;
    }
    QVERIFY(!previous.isEmpty());

    const IrregularForms table(kFormExclusionsText);
    QVERIFY(table.BasesOf(Folded("stanie")) == std::vector<std::string_view>{"sta\xe6 si\xea"});
    if (!Polish().Load())
        QSKIP("The Polish dictionary (package hunspell-pl) is not installed");
    Hunspell hunspell(Polish().AffFile().c_str(), Polish().DicFile().c_str());
    const auto charset = text::CharsetNamed(hunspell.get_dict_encoding());
    QVERIFY(charset);
    for (const IrregularForms::Pair& pair : table.Pairs()) {
        const std::string form = text::ToCp1250(text::ToUnicode(pair.form).toLower()).value();
        const std::string reading = pair.base.substr(0, pair.base.find(' '));
        bool given = false;
        for (const std::string& stem : hunspell.stem(text::FromCp1250(form, *charset).value()))
            given = given || text::ToCp1250(stem, *charset) == reading;
        QVERIFY2(given, (text::ToUnicode(form) + " " + text::ToUnicode(reading)).toUtf8().constData());
    }
}

void TestWordForms::missingDictionary()
{
    WordForms forms("/nonexistent/xx_XX.aff");
    QCOMPARE(forms.AffFile(), std::string("/nonexistent/xx_XX.aff"));
    QCOMPARE(forms.DicFile(), std::string("/nonexistent/xx_XX.dic"));
    QVERIFY(!forms.Installed());
    QVERIFY(QString::fromStdString(forms.MissingMessage().English()).contains(QStringLiteral("hunspell-pl")));
    forms.LoadInBackground();
    QVERIFY(!forms.Load());
    QVERIFY(!forms.Load());
}

// A setting may name any .aff/.dic pair, here a UTF-8 one that knows "kot" with its forms.
void TestWordForms::anotherDictionaryByItsFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto write = [&](const char* name, const QByteArray& content) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    };
    write("mini.aff", "SET UTF-8\nSFX A Y 2\nSFX A 0 a .\nSFX A 0 ów .\n");
    write("mini.dic", "2\nkot/A\nżółw/A\n");
    WordForms forms(dir.filePath(QStringLiteral("mini.dic")).toStdString());
    QVERIFY(forms.Installed());
    QVERIFY(forms.Load());
    QVERIFY(ShareStem(forms, "kot", "kotów", false));
    QVERIFY(ShareStem(forms, "żółwa", "ŻÓŁWÓW", false));
    QVERIFY(ShareStem(forms, "zolw", "żółwa", true));
    QVERIFY(!ShareStem(forms, "kot", "żółwa", false));
}

void TestWordForms::charsets_data()
{
    QTest::addColumn<QString>("charset");
    QTest::addColumn<QByteArray>("encoded");
    const QString polish = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
    QTest::newRow("ISO-8859-2")
        << "ISO8859-2"
        << QByteArray("\xB1\xE6\xEA\xB3\xF1\xF3\xB6\xBC\xBF\xA1\xC6\xCA\xA3\xD1\xD3\xA6\xAC\xAF");
    QTest::newRow("UTF-8") << "UTF-8" << polish.toUtf8();
}

void TestWordForms::charsets()
{
    QFETCH(QString, charset);
    QFETCH(QByteArray, encoded);
    const QString polish = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
    const auto named = text::CharsetNamed(charset.toStdString());
    QVERIFY(named);
    const std::string cp1250 = text::ToCp1250(polish).value();
    QCOMPARE(QByteArray::fromStdString(text::FromCp1250(cp1250, *named).value()), encoded);
    QCOMPARE(text::ToCp1250(encoded.toStdString(), *named).value(), cp1250);
    QVERIFY(!text::CharsetNamed("KOI8-R"));
    // The euro sign is in Windows-1250 but not in ISO-8859-2.
    QCOMPARE(text::FromCp1250("\x80", *named).has_value(), *named == text::DictionaryCharset::Utf8);
}

QTEST_GUILESS_MAIN(TestWordForms)
#include "TestWordForms.moc"
