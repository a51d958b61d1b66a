#include "Commands.h"
#include "Process.h"
#include "Results.h"
#include "Timing.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace bench {

namespace {

// Median times of `repeats` runs after one untimed run; the output of the last run.
Outcome TimeRuns(const std::vector<std::string>& argv, int repeats, const std::filesystem::path& input = {})
{
    Outcome last = Run(argv, input);
    std::vector<double> seconds;
    std::vector<double> cpu;
    for (int i = 0; i < repeats; ++i) {
        last = Run(argv, input);
        seconds.push_back(last.seconds);
        cpu.push_back(last.cpuSeconds);
    }
    last.seconds = Median(seconds);
    last.cpuSeconds = Median(cpu);
    return last;
}

// A peer's time net of its start: `run` less `idle`, each over `n` units of work.
void SetNet(Results& results, const std::string& name, const Outcome& run, const Outcome& idle, double n = 1)
{
    results.Set(name + ".ms", std::max(0.0, run.seconds - idle.seconds) / n * 1000);
    results.Set(name + ".cpu.ms", std::max(0.0, run.cpuSeconds - idle.cpuSeconds) / n * 1000);
}

double Count(const Outcome& outcome, const std::string& program)
{
    try {
        return std::stod(outcome.output);
    } catch (const std::exception&) {
        throw std::runtime_error(program + " printed no count: " + outcome.output);
    }
}

// grep -c -F -i in the C locale, less the time grep takes over an empty file.
void Grep(Results& results, const Files& files, int repeats)
{
    const Outcome idle = TimeRuns({"grep", "-c", "-F", "-i", Cp1250(kAbsent), "/dev/null"}, repeats);
    results.Set("grep.start.ms", idle.seconds * 1000);
    results.Set("grep.start.cpu.ms", idle.cpuSeconds * 1000);
    const std::pair<const char*, std::filesystem::path> inputs[] = {{"idioms", files.idioms()},
                                                                    {"entries", files.entries()}};
    const std::pair<const char*, const char*> searches[] = {{"absent", kAbsent}, {"part", kPart}};
    for (const auto& [inputName, path] : inputs)
        for (const auto& [searchName, searchText] : searches) {
            const std::string name = std::string("grep.") + inputName + "." + searchName;
            const Outcome run =
                TimeRuns({"grep", "-c", "-F", "-i", Cp1250(searchText), path.string()}, repeats);
            SetNet(results, name, run, idle);
            results.Set(name + ".count", Count(run, "grep"));
        }
}

std::filesystem::path WriteScript(const Files& files, const std::string& name, const std::string& text)
{
    const std::filesystem::path path = files.dir / name;
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
    return path;
}

// The query alone: a run of `n` queries less a run that only opens the database, divided by
// n, with n large enough that the runs last long enough to time.
void Sqlite(Results& results, const Files& files, int repeats)
{
    const std::vector<std::string> sqlite = {"sqlite3", "-batch", files.sqlite().string()};
    const auto idle = WriteScript(files, "idle.sql", "SELECT count(*) FROM sqlite_schema;\n");
    const Outcome start = TimeRuns(sqlite, repeats, idle);
    results.Set("sqlite.start.ms", start.seconds * 1000);
    const std::pair<const char*, const char*> searches[] = {{"absent", kAbsent}, {"part", kPart}};
    for (const auto& [searchName, searchText] : searches) {
        const std::string query = "SELECT count(*) FROM t WHERE idiom LIKE '%" + Cp1250(searchText) + "%';\n";
        const double once = std::max(
            1e-4, TimeRuns(sqlite, 1, WriteScript(files, "once.sql", query)).seconds - start.seconds);
        const int n = std::max(1, static_cast<int>(std::ceil(0.05 / once)));
        std::string many;
        for (int i = 0; i < n; ++i)
            many += query;
        const Outcome run = TimeRuns(sqlite, repeats, WriteScript(files, "many.sql", many));
        const std::string name = std::string("sqlite.") + searchName;
        SetNet(results, name, run, start, n);
        results.Set(name + ".count", Count(run, "sqlite3"));
        results.Set(name + ".queries.per.run", n);
    }
}

// pxlib's sequential read, timed by the reader itself: open, every record.
void Pxlib(Results& results, const Files& files, const std::filesystem::path& reader, int repeats)
{
    const Outcome run = Run({reader.string(), files.table().string(), std::to_string(repeats)});
    std::istringstream out(run.output);
    double seconds = 0;
    double cpu = 0;
    double records = 0;
    if (run.status != 0 || !(out >> seconds >> cpu >> records))
        throw std::runtime_error("pxlib's reader failed: " + run.output);
    results.Set("pxlib.read.ms", seconds * 1000);
    results.Set("pxlib.read.cpu.ms", cpu * 1000);
    results.Set("pxlib.records", records);
}

} // namespace

void Peers(const Files& files, const std::filesystem::path& pxlibReader, int repeats)
{
    Results results;
    Grep(results, files, repeats);
    if (std::filesystem::exists(files.sqlite()) && Installed("sqlite3"))
        Sqlite(results, files, repeats);
    if (!pxlibReader.empty() && std::filesystem::exists(pxlibReader))
        Pxlib(results, files, pxlibReader, std::min(repeats, 3));
    results.Save(files.peers());
}

} // namespace bench
