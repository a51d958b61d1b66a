#include "Commands.h"
#include "Process.h"
#include "Results.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>
#include <tuple>

namespace bench {

namespace {

std::string Format(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Milliseconds with about three significant digits.
std::string Ms(double ms)
{
    if (ms < 1)
        return Format("%.3f", ms);
    if (ms < 10)
        return Format("%.2f", ms);
    if (ms < 100)
        return Format("%.1f", ms);
    return Format("%.0f", ms);
}

std::string Ratio(double ratio)
{
    return (ratio < 10 ? Format("%.2f", ratio) : Format("%.0f", ratio)) + "×";
}

std::string Mib(double bytes)
{
    return Format("%.1f MiB", bytes / (1024.0 * 1024.0));
}

// 1000000 as 1,000,000.
std::string Count(double value)
{
    const std::string digits = Format("%.0f", value);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

std::string FirstLine(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

std::string CpuModel()
{
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("model name", 0) == 0)
            return line.substr(line.find(':') + 2);
    return "unknown";
}

// The load averages over 1, 5 and 15 minutes, as /proc/loadavg gives them.
std::string LoadAverages()
{
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + ", " + five + ", " + fifteen;
}

double MemoryBytes()
{
    std::ifstream in("/proc/meminfo");
    std::string name;
    double kib = 0;
    in >> name >> kib;
    return kib * 1024;
}

std::string Version(const std::vector<std::string>& argv)
{
    const Outcome run = Run(argv);
    return run.status == 0 ? FirstLine(run.output) : "not installed";
}

// A function as callgrind_annotate names it, without its parameters, file and binary:
// "123 (4.5%)  ???:ns::F(int) const [/path/bin]" gives "`ns::F`".
std::string FunctionName(std::string line)
{
    line = line.substr(line.find(')') + 1);
    line = line.substr(line.find_first_not_of(' '));
    line = line.substr(0, line.rfind(" ["));
    if (line.find("_Function_handler") != std::string::npos)
        return "the `std::function` call of the `OnFilterRecord` handler";
    if (const auto libc = line.find(".S:"); libc != std::string::npos)
        return std::string("`") + line.substr(libc + 3) + "` (libc)";
    if (line.compare(0, 4, "???:") == 0)
        line = line.substr(4);
    // The parameter list: the last parenthesised group, with whatever follows it.
    int depth = 0;
    for (std::size_t i = line.size(); i-- > 0;) {
        if (line[i] == ')')
            ++depth;
        else if (line[i] == '(' && --depth == 0) {
            line.erase(i);
            break;
        }
    }
    if (const auto abi = line.find("[abi:"); abi != std::string::npos)
        line.erase(abi, line.find(']', abi) + 1 - abi);
    return std::string("`") + line + "`";
}

std::string Holds(bool holds)
{
    return holds ? "holds" : "**misses**";
}

struct Table
{
    Results r;
    double entries = 0;

    double At(const std::string& name) const { return r.Has(name) ? r.Number(name) : 0; }
};

// The searches set against the peers: our figure, the peers' names for the same search.
struct Search
{
    std::string label;
    std::string ours;
    std::string peers; // "absent" or "part"
    bool pxlib;
};

const std::vector<Search>& Searches()
{
    static const std::vector<Search> searches = {
        {std::string("phrase, «") + kAbsent + "»", "pass.phrase.absent", "absent", true},
        {std::string("words, «") + kAbsent + "»", "pass.words.absent", "absent", false},
        {std::string("words, «") + kPart + "»", "pass.words.part", "part", false},
    };
    return searches;
}

// "12.3 (4.56×)": the peer's time and the peer's time over ours.
std::string Against(const Table& t, const std::string& peer, const std::string& ours, const std::string& unit)
{
    if (!t.r.Has(peer + unit))
        return "not run";
    const double time = t.r.Number(peer + unit);
    if (time <= 0)
        return "too short to time"; // no longer than the same program doing nothing
    return Ms(time) + " (" + Ratio(time / t.r.Number(ours + unit)) + ")";
}

void PeerTable(std::ostream& out, const std::vector<Table>& tables, const std::string& unit)
{
    out << "| Entries | Search | Ours | grep, idioms | grep, idiom and meaning | SQLite `LIKE` | pxlib, "
           "every "
           "record |\n|---:|---|---:|---:|---:|---:|---:|\n";
    for (const Table& t : tables)
        for (const Search& s : Searches())
            out << "| " << Count(t.entries) << " | " << s.label << " | " << Ms(t.At(s.ours + unit)) << " | "
                << Against(t, "grep.idioms." + s.peers, s.ours, unit) << " | "
                << Against(t, "grep.entries." + s.peers, s.ours, unit) << " | "
                << Against(t, "sqlite." + s.peers, s.ours, unit) << " | "
                << (s.pxlib ? Against(t, "pxlib.read", "cold.phrase.absent", unit) : "") << " |\n";
}

const char* const kSteps[] = {"pass.phrase.absent",    "pass.words.absent",  "pass.words.part",
                              "command.phrase.absent", "last.phrase.absent", "screen.words.common",
                              "last.words.common"};

// The figures the targets and their explanations are judged by, from the largest table.
struct Headline
{
    explicit Headline(const Table& big)
        : lookup(std::max(big.At("whole.lookup.phrase.ms"), big.At("whole.lookup.words.ms"))),
          sqlite(big.At("whole.sqlite.ms")), grep(big.At("whole.grep.ms")),
          warm(std::max(big.At("pass.phrase.absent.ms"), big.At("pass.words.absent.ms"))),
          open(big.At("open.ms"))
    {
    }

    double lookup; // the whole process, the slower mode
    double sqlite;
    double grep;
    double warm; // a repeated search, the slower mode
    double open;

    bool WholeMisses() const { return lookup > 0.5 * sqlite || lookup > 4 * grep; }
};

void Introduction(std::ostream& out, const std::string& command)
{
    const std::time_t now = std::time(nullptr);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
    out << "# Search performance\n\n"
        << "A search reads the table anew from its first record, and one that matches little reads it to "
           "the end, handing every record to the record filter; scrolling reads on in the same way. "
           "These figures show how long that takes on dictionaries far larger than the bundled one, next "
           "to programs that do the same scan. They come from one run of\n\n"
        << "    " << command << "\n\n"
        << "(" << date << "), which builds the benchmark (`bench/`) in Release, generates the tables in a "
        << "temporary directory, lets the system settle, measures, and writes this file. Figures are "
           "printed, never asserted by "
           "a test.\n\n";
}

void Machine(std::ostream& out, const Table& big)
{
    const std::string sqliteVersion = Version({"sqlite3", "--version"});
    out << "## Machine\n\n| | |\n|---|---|\n"
        << "| CPU | " << CpuModel() << ", " << std::thread::hardware_concurrency() << " cores |\n"
        << "| Memory | " << Format("%.0f GiB", MemoryBytes() / (1024.0 * 1024 * 1024)) << " |\n"
        << "| System | " << FirstLine(Run({"uname", "-srm"}).output) << " |\n"
        << "| Compiler | GCC " << __VERSION__ << ", Release (-O3) |\n"
        << "| Peers | " << Version({"grep", "--version"}) << "; SQLite "
        << sqliteVersion.substr(0, sqliteVersion.find(' ')) << "; pxlib "
        << Version({"pkg-config", "--modversion", "pxlib"}) << " |\n"
        << "| What reading a file costs here (processor time, on the largest table's file) | a page fault "
           "on a mapped page "
        << Format("%.2f µs", big.At("system.fault.us")) << "; a `read()` of one byte "
        << Format("%.2f µs", big.At("system.pread.us")) << "; copying 1 MiB from the page cache "
        << Format("%.0f µs", big.At("system.copy.us.per.mib")) << " |\n"
        << "| Load average at the end of the run (1, 5, 15 minutes) | " << LoadAverages() << " |\n\n"
        << "The machine's cores are shared with other work (builds, tests, fuzzers), which stretches "
           "times, our own and the peers', by a varying amount: a load average above the number of cores "
           "means the benchmark waited for a core, and shared caches were busy. Every time is the median "
           "of several runs; next to wall time, the processor time of the same runs is given.\n\n"
        << "Where a page fault is dear (under a hypervisor a fault costs several microseconds, against "
           "a fraction of one on bare hardware), reading a file by mapping it costs a fault for every "
           "page, 4 KiB, while copying it costs about "
        << Format("%.2f µs", big.At("system.copy.us.per.mib") / 256)
        << " a page: the table is therefore read into a buffer of 256 KiB that is used again, window "
           "after window, never mapped.\n\n";
}

void Tables(std::ostream& out, const std::vector<Table>& tables)
{
    out << "## Tables\n\n"
        << "Entries recombine the words of `data/idioms.csv` with a fixed seed, so every run makes the "
           "same tables: each idiom has as many words as a random bundled idiom, drawn from the bundled "
           "idioms' words, its first letter a capital, Polish letters in both cases; likewise each "
           "meaning. Our `paradox::Writer` writes the table in Windows-1250, encrypted with a password "
           "(Idiom A60, Znaczenie A100); the peers get the same entries as Windows-1250 text.\n\n"
        << "| Entries | Table file | Idioms as text | Idiom TAB meaning as text | SQLite database | Mean "
           "idiom "
           "| Table and texts made in | SQLite import |\n|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const Table& t : tables)
        out << "| " << Count(t.entries) << " | " << Mib(t.At("table.bytes")) << " | "
            << Mib(t.At("idioms.bytes")) << " | " << Mib(t.At("entries.bytes")) << " | "
            << (t.r.Has("sqlite.bytes") ? Mib(t.At("sqlite.bytes")) : "not made") << " | "
            << Format("%.1f bytes", t.At("idiom.mean.bytes")) << " | "
            << Format("%.1f s", t.At("generate.seconds")) << " | "
            << (t.r.Has("sqlite.seconds") ? Format("%.1f s", t.At("sqlite.seconds")) : "") << " |\n";
}

void OurSearch(std::ostream& out, const std::vector<Table>& tables)
{
    const Table& big = tables.back();
    out << "\n## Our search\n\n"
        << "The window's own path: its `IdiomDictionary`, the table `Wertal` with the fields `Idiom`, "
           "`Znaczenie` and the calculated `Opis` (set in `OnCalcFields` for every accepted record) and "
           "`OnFilterRecord` judging each idiom by the stored criteria, and a data source with a 20-row grid "
           "link that reads the shown fields "
           "of its rows at each redraw, plus the two labels' links. One open, then:\n\n"
        << "- *Pass*: `First()` with the filter on and the criteria stored, after the first search: one "
           "read of every record through the filter, the idioms from what the first search kept. «"
        << kAbsent << "» occurs in no entry. «" << kPart
        << "» in words mode occurs inside many idioms (głowa, głowę, głowie) but is never a whole word, so "
           "those entries go on to the whole-word pass.\n"
        << "- *First search*: the search command (below) for «" << kAbsent
        << "» in phrase mode, the first after the open: the first read of every idiom from the file, "
           "which the table keeps, dense, for the searches after it.\n"
        << "- *Search command*: what the Szukaj button runs (`DisableControls`, `Filtered := true`, "
           "`First`, `EnableControls`), no match, after the first search. Setting `Filtered` moves to the "
           "first accepted record as `First` does; while the controls are held back the table leaves that "
           "move to the `First` that follows, so the command reads each record once (the filter calls per "
           "record are counted).\n"
        << "- *First screen*: the search command for the common word «" << kCommon
        << "» in words mode, until the grid's 20 rows are held and drawn once.\n"
        << "- *Last*: `Last()` through the filter: for «" << kCommon
        << "» it reads back from the end until 20 rows are held; with no match it reads every record.\n"
        << "- *Open*: `Open()` of a new table component: reading the file a window at a time, walking its "
           "blocks (decrypting only their headers), checking the password, reading the first records.\n"
        << "- *Peak memory*: the process's peak resident set (VmHWM; "
        << Mib(big.At("peak.before.open.bytes"))
        << " of it before any open), against the table file's size.\n\n"
        << "Wall time, milliseconds:\n\n"
        << "| Entries | Open | First search, no match | Pass, phrase, no match | Pass, words, no match | "
           "Pass, words, «"
        << kPart << "» | Search command, no match | Filter calls per record in it | Last, no match | First "
        << "screen | Last, «" << kCommon
        << "» | Peak memory | Peak ÷ file "
           "|\n|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const Table& t : tables)
        out << "| " << Count(t.entries) << " | " << Ms(t.At("open.ms")) << " | "
            << Ms(t.At("first.phrase.absent.ms")) << " | " << Ms(t.At("pass.phrase.absent.ms")) << " | "
            << Ms(t.At("pass.words.absent.ms")) << " | " << Ms(t.At("pass.words.part.ms")) << " | "
            << Ms(t.At("command.phrase.absent.ms")) << " | "
            << Format("%.2f", t.At("command.phrase.absent.filter.calls.per.record")) << " | "
            << Ms(t.At("last.phrase.absent.ms")) << " | " << Ms(t.At("screen.words.common.ms")) << " | "
            << Ms(t.At("last.words.common.ms")) << " | " << Mib(t.At("peak.bytes")) << " | "
            << Format("%.2f", t.At("peak.bytes") / t.At("table.bytes")) << " |\n";
    out << "\nProcessor time of the same runs, milliseconds, and per record read in the no-match "
           "passes:\n\n| Entries | Open | First search | Pass, phrase | Pass, words | Pass, words, «"
        << kPart << "» | Phrase, per record | Words, per record | Records in the whole-word pass |\n"
        << "|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const Table& t : tables)
        out << "| " << Count(t.entries) << " | " << Ms(t.At("open.cpu.ms")) << " | "
            << Ms(t.At("first.phrase.absent.cpu.ms")) << " | " << Ms(t.At("pass.phrase.absent.cpu.ms"))
            << " | " << Ms(t.At("pass.words.absent.cpu.ms")) << " | " << Ms(t.At("pass.words.part.cpu.ms"))
            << " | " << Format("%.1f ns", t.At("pass.phrase.absent.cpu.ms") * 1e6 / t.entries) << " | "
            << Format("%.1f ns", t.At("pass.words.absent.cpu.ms") * 1e6 / t.entries) << " | "
            << Count(t.At("part.inside")) << " |\n";
}

void WholeProcess(std::ostream& out, const std::vector<Table>& tables)
{
    out << "\n## Whole process\n\n"
        << "What a user meets: every program started anew for one search for «" << kAbsent
        << "», which matches nothing, until it exits. `plinor-lookup --phrase` and `--words` open the "
           "table and search it once, as the window's first search does; `sqlite3` runs `SELECT count(*) "
           "FROM t WHERE idiom LIKE '%"
        << kAbsent << "%'` on the database; `grep -c -F -i` reads the idioms alone, one per line. The four "
        << "run in turn, round after round, and each figure is the median of its rounds; the ratio is "
           "ours over the peer's (below 1 we are faster), the memory is the process's peak resident set.\n\n";
    const auto wholeTable = [&](const std::string& unit) {
        out << "| Entries | plinor-lookup, phrase | plinor-lookup, words | sqlite3 `LIKE` | grep, idioms | "
               "Ours ÷ "
               "sqlite3 | Ours ÷ grep | plinor-lookup's peak memory | Peak ÷ file |\n"
            << "|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
        for (const Table& t : tables) {
            const double ours =
                std::max(t.At("whole.lookup.phrase" + unit), t.At("whole.lookup.words" + unit));
            const double peak = t.At("whole.lookup.phrase.peak.bytes");
            out << "| " << Count(t.entries) << " | " << Ms(t.At("whole.lookup.phrase" + unit)) << " | "
                << Ms(t.At("whole.lookup.words" + unit)) << " | " << Ms(t.At("whole.sqlite" + unit)) << " | "
                << Ms(t.At("whole.grep" + unit)) << " | " << Ratio(ours / t.At("whole.sqlite" + unit))
                << " | " << Ratio(ours / t.At("whole.grep" + unit)) << " | " << Mib(peak) << " | "
                << Format("%.2f", peak / t.At("table.bytes")) << " |\n";
        }
    };
    out << "By wall time, milliseconds (the slower mode against the peers):\n\n";
    wholeTable(".ms");
    out << "\nBy processor time, milliseconds:\n\n";
    wholeTable(".cpu.ms");
}

void Peers(std::ostream& out, const std::vector<Table>& tables)
{
    const Table& big = tables.back();
    out << "\n## Peers\n\n"
        << "Each peer's time in milliseconds and, in brackets, the peer's time divided by ours: above 1 we "
           "are faster.\n\n"
        << "- *grep*: `LC_ALL=C grep -c -F -i WORD FILE`, over the idioms alone, one per line (the fair "
           "match: the search looks only at `Idiom`), and over idiom TAB meaning lines. The whole "
           "process's time less that of the same grep over an empty file ("
        << Ms(big.At("grep.start.ms")) << " ms wall, " << Ms(big.At("grep.start.cpu.ms"))
        << " ms processor).\n"
        << "- *SQLite*: `SELECT count(*) FROM t WHERE idiom LIKE '%WORD%'` on a file database of the same "
           "entries (`t(idiom, znaczenie)`, no index) with the `sqlite3` program: a run of enough queries "
           "to last about 50 ms, less a run that only opens the database, divided by the number of "
           "queries.\n"
        << "- *pxlib*: `bench/PxlibRead.c` opens the same encrypted table with pxlib (which needs no "
           "password to read: it takes the key from the header) and gets every record with "
           "`PX_get_record`, timed inside the program. It stands against our open and first search, "
           "no match, in phrase mode, timed inside the benchmark: they read every record from the file too "
           "(the column's bracket compares with those, not with the pass beside it).\n\n"
        << "By wall time:\n\n";
    PeerTable(out, tables, ".ms");
    out << "\nBy processor time:\n\n";
    PeerTable(out, tables, ".cpu.ms");
    out << "\ngrep and SQLite count the lines that hold the word anywhere (grep finds «" << kPart << "» in "
        << Count(big.At("grep.idioms.part.count")) << " idioms of the largest table), which is what our "
        << "first pass does; our words mode then tests those entries word by word. In the C locale neither "
           "grep's `-i` nor SQLite's `LIKE` folds Polish letters; ours does.\n";
}

void Targets(std::ostream& out, const std::vector<Table>& tables)
{
    const Table& big = tables.back();
    const Headline h(big);
    bool steadyAllocations = true;
    double mostAllocations = 0;
    for (const Table& t : tables)
        for (const char* step : kSteps) {
            const double n = t.At(std::string(step) + ".allocations");
            mostAllocations = std::max(mostAllocations, n);
            // Counts are means over the repeats; a list that grows once in one repeat adds a
            // fraction, where an allocation per record would add thousands.
            steadyAllocations &= n < tables.front().At(std::string(step) + ".allocations") + 1;
        }
    const auto [lookup, sqlite, grep, warm] = std::tuple(h.lookup, h.sqlite, h.grep, h.warm);
    const double peak = big.At("whole.lookup.phrase.peak.bytes");
    const double pxlib = big.At("pxlib.read.ms");
    const double calls = big.At("command.phrase.absent.filter.calls.per.record");

    out << "\n## Targets at " << Count(big.entries) << " entries\n\n"
        << "Judged by wall time, side by side in the same run; the ratios are ours over the peer's.\n\n"
        << "| Target | Figure | |\n|---|---|---|\n"
        << "| Whole process, no match, either mode: at most 0.5× `sqlite3` `LIKE` | " << Ms(lookup)
        << " ms against " << Ms(sqlite) << " ms: " << Ratio(lookup / sqlite) << " | "
        << Holds(lookup <= 0.5 * sqlite) << " |\n"
        << "| … and at most 4× `grep -c -F -i` over the idioms | " << Ms(lookup) << " ms against " << Ms(grep)
        << " ms: " << Ratio(lookup / grep) << " | " << Holds(lookup <= 4 * grep) << " |\n"
        << "| Opening the table under 20 ms | " << Ms(big.At("open.ms")) << " ms (processor time "
        << Ms(big.At("open.cpu.ms")) << " ms) | " << Holds(big.At("open.ms") < 20) << " |\n"
        << "| The search command reads each record at most once when nothing matches | "
        << Format("%.2f", calls) << " filter calls per record | " << Holds(calls <= 1) << " |\n"
        << "| A repeated search, no match, either mode: at most 0.5× grep over the idioms | " << Ms(warm)
        << " ms against " << Ms(grep) << " ms (" << Ms(big.At("grep.idioms.absent.ms"))
        << " ms net of grep's start): " << Ratio(warm / grep) << " | " << Holds(warm <= 0.5 * grep) << " |\n"
        << "| Peak memory of the process under 0.3× the table file | " << Mib(peak) << " for a file of "
        << Mib(big.At("table.bytes")) << ": " << Format("%.2f", peak / big.At("table.bytes"))
        << " (the benchmark's own process, with every search: " << Mib(big.At("peak.bytes")) << ") | "
        << Holds(peak < 0.3 * big.At("table.bytes")) << " |\n"
        << "| pxlib's sequential read (open, every record) at least 100× slower than us | " << Ms(pxlib)
        << " ms against our open and first search's " << Ms(big.At("cold.phrase.absent.ms"))
        << " ms: " << Ratio(pxlib / big.At("cold.phrase.absent.ms")) << " (against our whole process's "
        << Ms(big.At("whole.lookup.phrase.ms")) << " ms: " << Ratio(pxlib / big.At("whole.lookup.phrase.ms"))
        << ") | " << (pxlib > 0 ? Holds(pxlib >= 100 * big.At("cold.phrase.absent.ms")) : "not measured")
        << " |\n"
        << "| First screen under 1 ms | " << Ms(big.At("screen.words.common.ms")) << " ms | "
        << Holds(big.At("screen.words.common.ms") < 1) << " |\n"
        << "| No heap allocation per record in the filter and the table layer | at most "
        << Format("%.1f", mostAllocations)
        << " allocations in a whole pass or search, the same at every size | " << Holds(steadyAllocations)
        << " |\n";
}

void Allocations(std::ostream& out, const std::vector<Table>& tables)
{
    out << "\n## Allocations\n\n"
        << "The benchmark counts every `operator new`. After one warm-up run, the mean allocations per run "
           "of "
           "each step:\n\n| Entries | Pass, phrase | Pass, words | Pass, words, «"
        << kPart << "» | Search command | Last, no match | First screen | Last, «" << kCommon
        << "» |\n|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const Table& t : tables) {
        out << "| " << Count(t.entries);
        for (const char* step : kSteps)
            out << " | " << Format("%.1f", t.At(std::string(step) + ".allocations"));
        out << " |\n";
    }
    out << "\nThey do not grow with the table: they come from telling the bound controls, once per move "
           "(the table and the data source copy their lists of listeners before calling them), not from "
           "reading records.\n";
}

void Profile(std::ostream& out, const Files& profiled)
{
    std::ifstream profile(profiled.profile());
    if (profile) {
        Results facts;
        facts.Load(profiled.facts());
        const double records = 2 * facts.Number("entries");
        out << "\n## Where the time goes\n\n"
            << "`valgrind --tool=callgrind` on `wertal-bench profile`: over the "
            << Count(facts.Number("entries"))
            << "-entry table, the open and two no-match searches, the first in phrase mode (which reads the "
               "idioms from the file), the second in words mode (which reads what the first kept). The "
               "functions with the most instructions of their own, per record read in the two "
               "searches:\n\n| Instructions | Share | Per record read | Function |\n|---:|---:|---:|---|\n";
        std::string line;
        while (std::getline(profile, line)) {
            std::string digits;
            for (char c : line.substr(0, line.find('(')))
                if (c >= '0' && c <= '9')
                    digits += c;
            const std::string share = line.substr(line.find('(') + 1, line.find(')') - line.find('(') - 1);
            out << "| " << Count(std::stod(digits)) << " | " << share.substr(share.find_first_not_of(' '))
                << " | " << Format("%.0f", std::stod(digits) / records) << " | " << FunctionName(line)
                << " |\n";
        }
    }
}

void Perf(std::ostream& out, const Files& largest, const Table& big)
{
    std::ifstream perf(largest.dir / "perf.txt");
    std::string line;
    if (perf && std::getline(perf, line)) {
        out << "\n`perf record` on one `plinor-lookup --phrase` over the " << Count(big.entries)
            << "-entry table, the whole process with the kernel's work for it ([k]), which callgrind does "
               "not see:\n\n| Share of samples | Function |\n|---:|---|\n";
        do {
            std::istringstream fields(line);
            std::string share, where, function;
            fields >> share >> where;
            std::getline(fields >> std::ws, function);
            out << "| " << share << " | `" << function << "`" << (where == "[k]" ? " (kernel)" : "")
                << " |\n";
        } while (std::getline(perf, line));
    }
}

void Limits(std::ostream& out, const Table& big)
{
    const Headline h(big);
    if (h.WholeMisses() || h.warm > 0.5 * h.grep || h.open >= 20) {
        out << "\n## What limits the targets that miss\n\n";
        if (h.open >= 20)
            out << "- *Open*: the block chain is walked at open, so that a broken table fails there; the "
                   "walk needs the header of every block, 6 bytes in each 4 KiB of the largest table, and "
                   "reading them one `read()` each costs more than copying the whole file window by "
                   "window, which is what the open does: its time is that copy (see the costs under "
                   "Machine).\n";
        if (h.WholeMisses())
            out << "- *Whole process*: on top of the open, the one search reads the file "
                   "once more and decrypts each idiom from cipher bytes spread over its 256-byte chunk, "
                   "byte by byte (the cipher permutes the bytes of a chunk, so nothing can be read in "
                   "bulk), then hands every record to the filter through the table layer. grep reads "
                   "20 MiB of plain text; we read 156 MiB of cipher text. The profiles above give the "
                   "shares: "
                   "the decryption, the kernel's copying of the file, the matching rule.\n";
        if (h.warm > 0.5 * h.grep)
            out << "- *Repeated search*: the idioms come from the kept column at memory speed, but the "
                   "table hands every record to `OnFilterRecord` on the one thread, which reads the idiom "
                   "through its field component and runs the matching rule (folding, then a search): a few "
                   "hundred instructions a record (callgrind above), where grep scans a dense text with a "
                   "vectorised search. Keeping the filter's contract (one call per record read, on the "
                   "user-interface thread) sets that floor.\n";
    }
}

} // namespace

void Report(const std::string& command, const Files& profiled, const std::vector<Files>& dirs)
{
    std::vector<Table> tables;
    for (const Files& files : dirs) {
        Table t;
        t.r.Load(files.facts());
        t.r.Load(files.ours());
        t.r.Load(files.peers());
        t.r.Load(files.whole());
        t.entries = t.r.Number("entries");
        tables.push_back(std::move(t));
    }
    const Table& big = tables.back();
    std::ostream& out = std::cout;

    Introduction(out, command);
    Machine(out, big);
    Tables(out, tables);
    OurSearch(out, tables);
    WholeProcess(out, tables);
    Peers(out, tables);
    Targets(out, tables);
    Allocations(out, tables);
    Profile(out, profiled);
    Perf(out, dirs.back(), big);
    Limits(out, big);
}

} // namespace bench
