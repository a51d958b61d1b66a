// The cache of a table's word forms, through the dictionary that the window and plinor-lookup
// share: a search over a table seen before reads the forms from it instead of loading the
// word-form dictionary, and finds what it would find without it, whatever became of the
// table, the dictionary's files, the cache file or its folder.

#include "Fixtures.h"
#include "cli/CommandLine.h"
#include "data/TSession.h"
#include "search/IdiomDictionary.h"
#include "text/Cp1250.h"
#include "text/QtCp1250.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A word-form dictionary of two words; «kot» has the forms «kota» and «kotów».
const QByteArray kAff = "SET UTF-8\nSFX A Y 2\nSFX A 0 a .\nSFX A 0 ów .\n";
const QByteArray kDic = "2\nkot/A\nżółw/A\n";
const std::vector<fixtures::Record> kEntries = {{"Kupowa\xe6 kota w worku", "Bez sprawdzenia"},
                                                {"Pies ogrodnika", "Ani sobie, ani innym"}};

enum class Change { None, Table, Dictionary, DamagedCache, TruncatedCache, EmptyCache, UnwritableFolder };
} // namespace

Q_DECLARE_METATYPE(Change)

class TestFormsCache : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void searchFindsWhatTheFilesSay_data();
    void searchFindsWhatTheFilesSay();
    void cachedFormsFindWhatStemmingFinds_data();
    void cachedFormsFindWhatStemmingFinds();

private:
    void Write(const QString& name, const QByteArray& content);
    // A new dictionary's search for «kot» with word forms: the idioms found, and whether the
    // word-form dictionary had to load.
    QStringList Search(bool* loaded = nullptr);
    QStringList CacheFiles() const;

    std::unique_ptr<QTemporaryDir> dir_;
};

void TestFormsCache::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    qputenv("XDG_CACHE_HOME", dir_->filePath("cache").toUtf8());
    Write("mini.aff", kAff);
    Write("mini.dic", kDic);
    fixtures::WriteTable(*dir_, "Plinor.db", fixtures::IdiomOptions(), kEntries);
}

void TestFormsCache::cleanup()
{
    qunsetenv("XDG_CACHE_HOME");
    dir_.reset();
}

void TestFormsCache::Write(const QString& name, const QByteArray& content)
{
    QFile file(dir_->filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

QStringList TestFormsCache::Search(bool* loaded)
{
    IdiomDictionary dictionary;
    dictionary.UseFormsDictionary(dir_->filePath("mini.dic").toStdString());
    dictionary.Wertal.DatabaseName = dir_->path().toStdString();
    dictionary.Wertal.Open();
    dictionary.StoreCriteria("kot", true, {true, false, false});
    dictionary.ShowMatches();
    QStringList found;
    for (; !dictionary.Wertal.Eof(); dictionary.Wertal.Next())
        found << text::ToUnicode(dictionary.WertalIdiom.AsString());
    if (loaded)
        *loaded = dictionary.Forms().LoadBegun();
    return found;
}

QStringList TestFormsCache::CacheFiles() const
{
    return QDir(dir_->filePath("cache/wertal")).entryList(QDir::Files);
}

void TestFormsCache::searchFindsWhatTheFilesSay_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<bool>("loads");
    const QStringList bag{QStringLiteral("Kupować kota w worku")};
    QTest::newRow("nothing changed: read from the cache") << Change::None << bag << false;
    QTest::newRow("the table changed")
        << Change::Table << QStringList{QStringLiteral("Bez kotów ani rusz")} << true;
    QTest::newRow("the dictionary's files changed") << Change::Dictionary << QStringList() << true;
    QTest::newRow("a damaged cache") << Change::DamagedCache << bag << true;
    QTest::newRow("a cache cut short") << Change::TruncatedCache << bag << true;
    QTest::newRow("an empty cache") << Change::EmptyCache << bag << true;
    QTest::newRow("a cache folder that cannot be made") << Change::UnwritableFolder << bag << true;
}

void TestFormsCache::searchFindsWhatTheFilesSay()
{
    QFETCH(Change, change);
    QFETCH(QStringList, found);
    QFETCH(bool, loads);
    if (change == Change::UnwritableFolder) {
        // A file where the folder should be: no process, however privileged, can write there.
        Write("cache", "not a folder");
    }
    bool loaded = false;
    QCOMPARE(Search(&loaded), QStringList{QStringLiteral("Kupować kota w worku")});
    QVERIFY(loaded);
    const QStringList files = CacheFiles();
    QCOMPARE(files.size(), change == Change::UnwritableFolder ? 0 : 1);

    const QString cache = files.isEmpty() ? QString() : dir_->filePath("cache/wertal/" + files.first());
    switch (change) {
    case Change::None:
    case Change::UnwritableFolder:
        break;
    case Change::Table:
        // Rewritten in place, its size as before or not: only its content tells.
        fixtures::WriteTable(*dir_, "Plinor.db", fixtures::IdiomOptions(),
                             {{"Bez kot\xf3w ani rusz", "Bez sprawdzenia"}, {"Pies ogrodnika", "Ani"}});
        break;
    case Change::Dictionary:
        Write("mini.dic", "2\nkot\nżółw/A\n");
        break;
    case Change::DamagedCache: {
        QFile file(cache);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(file.size() / 2));
        char byte = 0;
        QVERIFY(file.getChar(&byte));
        QVERIFY(file.seek(file.size() / 2));
        QVERIFY(file.putChar(static_cast<char>(byte ^ 0x5A)));
        break;
    }
    case Change::TruncatedCache:
        QVERIFY(QFile::resize(cache, QFileInfo(cache).size() / 2));
        break;
    case Change::EmptyCache:
        QVERIFY(QFile::resize(cache, 0));
        break;
    }

    QCOMPARE(Search(&loaded), found);
    QCOMPARE(loaded, loads);
    // The cache made again, whole, in place of the old one: the next search reads it.
    if (change != Change::UnwritableFolder) {
        QCOMPARE(CacheFiles().size(), 1);
        QCOMPARE(Search(&loaded), found);
        QVERIFY(!loaded);
    }
}

void TestFormsCache::cachedFormsFindWhatStemmingFinds_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("wordsMode");
    QTest::addColumn<bool>("plainLetters");
    for (const char* word : {"ręka", "oko", "mieć", "być", "wziąć", "pies", "zły", "dobry", "świat", "dom",
                             "stać", "stać się", "rękoma", "kota w worku", "ludzie", "kwakwa"}) {
        QTest::addRow("words %s", word) << QString::fromUtf8(word) << true << false;
        QTest::addRow("phrase %s", word) << QString::fromUtf8(word) << false << false;
    }
    QTest::newRow("words reka, plain letters") << "reka" << true << true;
    QTest::newRow("phrase stac sie, plain letters") << "stac sie" << false << true;
}

namespace {
QStringList Found(IdiomDictionary& dictionary, const QString& search, bool wordsMode, bool plainLetters)
{
    dictionary.StoreCriteria(text::ToCp1250(search).value(), wordsMode, {true, plainLetters, true});
    dictionary.ShowMatches();
    QStringList idioms;
    for (; !dictionary.Wertal.Eof(); dictionary.Wertal.Next())
        idioms << text::ToUnicode(dictionary.WertalIdiom.AsString());
    return idioms;
}

// The bundled dictionary twice: searched by stemming every word, which writes the cache into
// a folder of its own, and searched by reading that cache.
struct Bundled
{
    Bundled()
    {
        const std::optional<QByteArray> password = cli::ReadFirstLine(WERTAL_SOURCE_DIR "/data/password.txt");
        Session.AddPassword(password.value().toStdString());
        qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
        for (IdiomDictionary* dictionary : {&stemmed, &cached}) {
            dictionary->Wertal.DatabaseName = QFileInfo(WERTAL_DICTIONARY).path().toStdString();
            dictionary->Wertal.Open();
            Found(*dictionary, "kot", true, false);
        }
    }

    QTemporaryDir cache;
    IdiomDictionary stemmed;
    IdiomDictionary cached;
};
} // namespace

// Over the bundled dictionary, with Debian's Polish word forms: a search that read the cache
// finds what the one that stemmed every word finds, in both modes and in meanings too.
void TestFormsCache::cachedFormsFindWhatStemmingFinds()
{
    QFETCH(QString, search);
    QFETCH(bool, wordsMode);
    QFETCH(bool, plainLetters);
    if (!WordForms().Installed())
        QSKIP("The Polish dictionary (package hunspell-pl) is not installed");
    static Bundled bundled;
    if (search == "ręka" && wordsMode)
        QVERIFY(!bundled.cached.Forms().LoadBegun());
    const QStringList stemmed = Found(bundled.stemmed, search, wordsMode, plainLetters);
    QVERIFY(!stemmed.isEmpty() || search == "kwakwa");
    QCOMPARE(Found(bundled.cached, search, wordsMode, plainLetters), stemmed);
}

QTEST_GUILESS_MAIN(TestFormsCache)
#include "TestFormsCache.moc"
