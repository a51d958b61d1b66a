#include "Commands.h"
#include "ProcessStatus.h"
#include "Results.h"
#include "Timing.h"

#include "data/TDataSource.h"
#include "data/TSession.h"
#include "search/IdiomDictionary.h"

#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>

namespace bench {

namespace {

// The main window's search path without the window: the window's dictionary with a data
// source bound to it. The grid is a link of kGridRows rows that reads the two shown fields of
// every held record when it is told to redraw; the two labels read the current record's.
class Window : public IdiomDictionary
{
public:
    explicit Window(const std::filesystem::path& dir)
    {
        Wertal.DatabaseName = dir.string();
        ActiveDS.AddLink([this](TDataEvent) { DrawGrid(); }, kGridRows);
        ActiveDS.AddLink([this](TDataEvent) { drawn_ += WertalIdiom.AsString().size(); });
        ActiveDS.AddLink([this](TDataEvent) { drawn_ += WertalOpis.AsString().size(); });
    }

    std::size_t Drawn() const { return drawn_; }

    TDataSource ActiveDS{&Wertal};

private:
    void DrawGrid()
    {
        for (int row = 0; row < Wertal.RecordCount(); ++row)
            drawn_ += Wertal.FieldText(row, WertalIdiom).size() + Wertal.FieldText(row, WertalOpis).size();
    }

    std::size_t drawn_ = 0;
};

// Times `step` `repeats` times after one untimed run, and counts what it allocates.
void Time(Results& results, const std::string& name, int repeats, double records,
          const std::function<void()>& step)
{
    step();
    std::vector<double> seconds;
    std::vector<double> cpu;
    seconds.reserve(static_cast<std::size_t>(repeats));
    cpu.reserve(static_cast<std::size_t>(repeats));
    const std::uint64_t before = Allocations();
    for (int i = 0; i < repeats; ++i) {
        const Stopwatch watch;
        step();
        seconds.push_back(watch.Seconds());
        cpu.push_back(watch.CpuSeconds());
    }
    const std::uint64_t allocations = Allocations() - before;
    results.Set(name + ".ms", Median(seconds) * 1000);
    results.Set(name + ".cpu.ms", Median(cpu) * 1000);
    results.Set(name + ".min.ms", *std::min_element(seconds.begin(), seconds.end()) * 1000);
    results.Set(name + ".allocations", static_cast<double>(allocations) / repeats);
    results.Set(name + ".allocations.per.record", static_cast<double>(allocations) / repeats / records);
}

} // namespace

void Measure(const Files& files, int repeats)
{
    Results facts;
    facts.Load(files.facts());
    const double entries = facts.Number("entries");
    Results results;
    results.Set("peak.before.open.bytes", StatusBytes("VmHWM"));
    Session.AddPassword(kPassword);

    // Every open starts afresh on a new window, and so does its first search, which is the
    // first to read the idioms; the last window stays for the later searches.
    std::unique_ptr<Window> window;
    std::vector<double> opens, opensCpu, firsts, firstsCpu, colds, coldsCpu;
    for (int i = 0; i < repeats; ++i) {
        window.reset();
        window = std::make_unique<Window>(files.dir);
        const Stopwatch open;
        window->Wertal.Open();
        opens.push_back(open.Seconds());
        opensCpu.push_back(open.CpuSeconds());
        window->StoreCriteria(Cp1250(kAbsent), false);
        const Stopwatch first;
        window->ShowMatches();
        firsts.push_back(first.Seconds());
        firstsCpu.push_back(first.CpuSeconds());
        colds.push_back(opens.back() + firsts.back());
        coldsCpu.push_back(opensCpu.back() + firstsCpu.back());
    }
    results.Set("open.ms", Median(opens) * 1000);
    results.Set("open.cpu.ms", Median(opensCpu) * 1000);
    results.Set("first.phrase.absent.ms", Median(firsts) * 1000);
    results.Set("first.phrase.absent.cpu.ms", Median(firstsCpu) * 1000);
    results.Set("cold.phrase.absent.ms", Median(colds) * 1000);
    results.Set("cold.phrase.absent.cpu.ms", Median(coldsCpu) * 1000);
    TTable& table = window->Wertal;
    auto expectEmpty = [&table](const char* what) {
        if (!table.IsEmpty())
            throw std::runtime_error(std::string("the search for ") + what + " found entries");
    };

    // One pass through the whole table: the filter is on already, First reads from the start.
    auto pass = [&](const std::string& name, const char* searchText, bool wordsMode) {
        window->StoreCriteria(Cp1250(searchText), wordsMode);
        table.SetFiltered(true);
        Time(results, name, repeats, entries, [&table] { table.First(); });
        expectEmpty(searchText);
    };
    pass("pass.phrase.absent", kAbsent, false);
    pass("pass.words.absent", kAbsent, true);
    pass("pass.words.part", kPart, true);

    // The whole search command, and how often it asks the filter about each record.
    window->StoreCriteria(Cp1250(kAbsent), false);
    Time(results, "command.phrase.absent", repeats, entries, [&window] { window->ShowMatches(); });
    double filterCalls = 0;
    const TTable::FilterRecordEvent filter = table.OnFilterRecord;
    table.OnFilterRecord = [&](TTable& dataSet, bool& Accept) {
        ++filterCalls;
        filter(dataSet, Accept);
    };
    window->ShowMatches();
    table.OnFilterRecord = filter;
    results.Set("command.phrase.absent.filter.calls.per.record", filterCalls / entries);
    Time(results, "last.phrase.absent", repeats, entries, [&table] { table.Last(); });
    expectEmpty(kAbsent);

    // A common word: the search stops once the grid's rows are filled.
    window->StoreCriteria(Cp1250(kCommon), true);
    Time(results, "screen.words.common", 20 * repeats, kGridRows, [&window] { window->ShowMatches(); });
    if (table.RecordCount() != kGridRows)
        throw std::runtime_error("the first screen holds " + std::to_string(table.RecordCount()) + " rows");
    Time(results, "last.words.common", 20 * repeats, kGridRows, [&table] { table.Last(); });

    results.Set("peak.bytes", StatusBytes("VmHWM"));
    results.Set("table.bytes", static_cast<double>(std::filesystem::file_size(files.table())));
    results.Set("drawn.bytes", static_cast<double>(window->Drawn()));
    // Last: its mapping would count in the peak above.
    MeasureSystemCosts(files.table(), results);
    results.Save(files.ours());
}

void Profile(const Files& files)
{
    Session.AddPassword(kPassword);
    Window window(files.dir);
    window.Wertal.Open();
    // The first search reads the file, the second what the first kept.
    for (const bool wordsMode : {false, true}) {
        window.StoreCriteria(Cp1250(kAbsent), wordsMode);
        window.ShowMatches();
    }
}

} // namespace bench
