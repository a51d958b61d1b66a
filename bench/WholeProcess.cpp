#include "Commands.h"
#include "Process.h"
#include "Results.h"
#include "Timing.h"

#include <fstream>
#include <stdexcept>

namespace bench {

namespace {

// One program as it is started for one search, and its runs.
struct Contender
{
    Contender(std::string name, std::vector<std::string> argv, std::string expected, int status)
        : name(std::move(name)), argv(std::move(argv)), expected(std::move(expected)), status(status)
    {
    }

    std::string name;
    std::vector<std::string> argv;
    std::string expected; // its output for a search that finds nothing
    int status;           // and its exit status
    std::vector<double> wall;
    std::vector<double> cpu;
    std::vector<double> peak;
};

} // namespace

// Interleaved rounds: every program once per round, so that a change in the machine's load
// falls on all of them alike.
void WholeProcess(const Files& files, const std::filesystem::path& lookup, int repeats)
{
    const std::filesystem::path password = files.dir / "password.txt";
    std::ofstream(password) << kPassword << '\n';
    const std::string absent = Cp1250(kAbsent);
    std::vector<Contender> contenders;
    for (const char* mode : {"phrase", "words"})
        contenders.push_back(
            Contender(std::string("lookup.") + mode,
                      {lookup.string(), std::string("--") + mode, "--table", files.table().string(),
                       "--password-file", password.string(), kAbsent},
                      "", 1));
    if (std::filesystem::exists(files.sqlite()) && Installed("sqlite3"))
        contenders.push_back(Contender("sqlite",
                                       {"sqlite3", "-batch", files.sqlite().string(),
                                        "SELECT count(*) FROM t WHERE idiom LIKE '%" + absent + "%';"},
                                       "0\n", 0));
    contenders.push_back(
        Contender("grep", {"grep", "-c", "-F", "-i", absent, files.idioms().string()}, "0\n", 1));

    for (int round = -1; round < repeats; ++round) // round -1 fills the caches, untimed
        for (Contender& c : contenders) {
            const Outcome run = Run(c.argv);
            if (run.output != c.expected || run.status != c.status)
                throw std::runtime_error(c.name + " did not find nothing (exit status " +
                                         std::to_string(run.status) + "): " + run.output);
            if (round < 0)
                continue;
            c.wall.push_back(run.seconds);
            c.cpu.push_back(run.cpuSeconds);
            c.peak.push_back(run.peakBytes);
        }

    Results results;
    for (const Contender& c : contenders) {
        results.Set("whole." + c.name + ".ms", Median(c.wall) * 1000);
        results.Set("whole." + c.name + ".cpu.ms", Median(c.cpu) * 1000);
        results.Set("whole." + c.name + ".peak.bytes", Median(c.peak));
    }
    results.Save(files.whole());
}

} // namespace bench
