#include "Commands.h"
#include "Process.h"
#include "Results.h"
#include "Timing.h"

#include "csv/Csv.h"
#include "paradox/Writer.h"
#include "schema/WriterSchema.h"
#include "search/FTypy.h"
#include "text/Cp1250.h"
#include "text/QtCp1250.h"

#include <QStringDecoder>

#include <array>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace bench {

std::string Cp1250(const char* utf8)
{
    return text::ToCp1250(QString::fromUtf8(utf8)).value();
}

namespace {

// SplitMix64: the same entries on every machine and standard library.
class Random
{
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::size_t Below(std::size_t n)
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<std::size_t>((z ^ (z >> 31)) % n);
    }

private:
    std::uint64_t state_;
};

constexpr std::uint64_t kSeed = 1250;
constexpr std::size_t kIdiomSize = schema::kIdiom.size;
constexpr std::size_t kMeaningSize = schema::kZnaczenie.size;

// The inverse of the upper-case fold, for the letters that have a capital.
std::array<unsigned char, 256> LowerTable()
{
    std::array<unsigned char, 256> lower{};
    for (int c = 0; c < 256; ++c)
        lower[c] = static_cast<unsigned char>(c);
    for (int c = 0; c < 256; ++c)
        if (text::FoldByte(static_cast<unsigned char>(c)) != c)
            lower[text::FoldByte(static_cast<unsigned char>(c))] = static_cast<unsigned char>(c);
    return lower;
}

// The words of a column of the dictionary, in lower case, with duplicates so that frequent
// words stay frequent, and the word count of every text, so that lengths stay realistic.
struct Column
{
    std::vector<std::string> words;
    std::vector<std::size_t> counts;

    void Add(const std::string& text)
    {
        static const std::array<unsigned char, 256> lower = LowerTable();
        TSlowa split;
        split.Split(text);
        for (int i = 0; i < split.Lista.Count(); ++i) {
            std::string word = split.Lista[i];
            for (char& c : word)
                c = static_cast<char>(lower[static_cast<unsigned char>(c)]);
            words.push_back(std::move(word));
        }
        counts.push_back(static_cast<std::size_t>(split.Lista.Count()));
    }

    // A text of as many words as a random text of the column had, the first capitalised.
    std::string Compose(Random& random, std::size_t limit) const
    {
        for (;;) {
            const std::size_t n = counts[random.Below(counts.size())];
            std::string text;
            for (std::size_t i = 0; i < n; ++i) {
                if (i > 0)
                    text += ' ';
                text += words[random.Below(words.size())];
            }
            if (!text.empty() && text.size() <= limit) {
                text[0] = static_cast<char>(text::FoldByte(static_cast<unsigned char>(text[0])));
                return text;
            }
        }
    }
};

// The same entries in a file database, one row per entry.
void BuildDatabase(const Files& files)
{
    std::filesystem::remove(files.sqlite());
    // ASCII unit and record separators: no quoting rules can touch the texts.
    const std::filesystem::path rows = files.dir / "entries.ascii";
    {
        std::ifstream in(files.entries(), std::ios::binary);
        std::ofstream out(rows, std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            for (char& c : line)
                if (c == '\t')
                    c = '\x1F';
            out << line << '\x1E';
        }
    }
    const std::filesystem::path script = files.dir / "import.sql";
    std::ofstream(script) << ".mode ascii\nCREATE TABLE t(idiom TEXT, znaczenie TEXT);\n.import '"
                          << rows.string() << "' t\n";
    if (Run({"sqlite3", "-batch", files.sqlite().string()}, script).status != 0)
        throw std::runtime_error("sqlite3 could not import the entries");
    std::filesystem::remove(rows);
    std::filesystem::remove(script);
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return std::move(content).str();
}

std::string FromUtf8(const std::string& utf8)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString unicode = decoder(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
    auto converted = text::ToCp1250(unicode);
    if (decoder.hasError() || !converted)
        throw std::runtime_error("the dictionary holds text that Windows-1250 lacks: " + utf8);
    return *converted;
}

// How often a search text occurs in the folded idioms, and how often it is a whole word.
struct Occurrences
{
    std::string folded;
    std::size_t inside = 0;
    std::size_t asWord = 0;

    explicit Occurrences(const char* utf8) : folded(text::Fold(Cp1250(utf8))) {}

    void Count(const std::string& foldedIdiom, const TSlowa& words)
    {
        if (foldedIdiom.find(folded) == std::string::npos)
            return;
        ++inside;
        for (int i = 0; i < words.Lista.Count(); ++i)
            if (words.Lista[i] == folded) {
                ++asWord;
                return;
            }
    }
};

} // namespace

void Generate(std::size_t entries, const std::filesystem::path& csv, const Files& files)
{
    const Stopwatch watch;
    Column idioms;
    Column meanings;
    {
        const std::string content = ReadFile(csv);
        csv::Reader reader(content);
        csv::Row row;
        for (bool header = true; reader.Next(row); header = false)
            if (!header && row.fields.size() == 2) {
                idioms.Add(FromUtf8(row.fields[0]));
                meanings.Add(FromUtf8(row.fields[1]));
            }
    }
    if (idioms.words.empty() || meanings.words.empty())
        throw std::runtime_error(csv.string() + " holds no entries");

    std::filesystem::create_directories(files.dir);
    paradox::Writer writer(schema::WriterOptions(kPassword));
    std::ofstream idiomLines(files.idioms(), std::ios::binary);
    std::ofstream entryLines(files.entries(), std::ios::binary);

    Occurrences absent(kAbsent);
    Occurrences part(kPart);
    Occurrences common(kCommon);
    Random random(kSeed);
    std::vector<std::string> record(2);
    TSlowa words;
    std::size_t idiomBytes = 0;
    for (std::size_t i = 0; i < entries; ++i) {
        record[0] = idioms.Compose(random, kIdiomSize);
        record[1] = meanings.Compose(random, kMeaningSize);
        writer.Add(record);
        idiomLines << record[0] << '\n';
        entryLines << record[0] << '\t' << record[1] << '\n';
        idiomBytes += record[0].size();

        const std::string folded = text::Fold(record[0]);
        words.Split(folded);
        absent.Count(folded, words);
        part.Count(folded, words);
        common.Count(folded, words);
    }
    idiomLines.close();
    entryLines.close();
    if (!idiomLines || !entryLines)
        throw std::runtime_error("cannot write the entries as text in " + files.dir.string());
    writer.Save(files.table());
    const double made = watch.Seconds();

    // The searches must do what the report says they do.
    if (absent.inside != 0 || part.asWord != 0 || part.inside == 0 || common.asWord == 0)
        throw std::runtime_error("the generated entries do not suit the benchmark's search texts");

    Results facts;
    if (Installed("sqlite3")) {
        const Stopwatch import;
        BuildDatabase(files);
        facts.Set("sqlite.seconds", import.Seconds());
        facts.Set("sqlite.bytes", static_cast<double>(std::filesystem::file_size(files.sqlite())));
    }
    facts.Set("entries", static_cast<double>(entries));
    facts.Set("table.bytes", static_cast<double>(std::filesystem::file_size(files.table())));
    facts.Set("idioms.bytes", static_cast<double>(std::filesystem::file_size(files.idioms())));
    facts.Set("entries.bytes", static_cast<double>(std::filesystem::file_size(files.entries())));
    facts.Set("idiom.mean.bytes", static_cast<double>(idiomBytes) / static_cast<double>(entries));
    facts.Set("part.inside", static_cast<double>(part.inside));
    facts.Set("common.asWord", static_cast<double>(common.asWord));
    facts.Set("generate.seconds", made);
    facts.Save(files.facts());
}

} // namespace bench
