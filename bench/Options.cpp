// wertal-bench-options DIR REPEATS: times the search options on a table that
// `wertal-bench generate` made, and prints the figures as Markdown. bench/options.sh runs it.
//
// Each pass is the search command (StoreCriteria, ShowMatches) for a word that no entry holds,
// which reads the whole table through the record filter, first with no option, then with each
// option and with all of them. The first search with word forms pays for loading the
// dictionary and for reading every entry once to stem its words; the passes after it are timed.

#include "ProcessStatus.h"
#include "Timing.h"
#include "Workload.h"
#include "data/TSession.h"
#include "search/IdiomDictionary.h"
#include "text/QtCp1250.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {
struct Pass
{
    const char* name;
    bool wordsMode;
    SearchOptions options;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: wertal-bench-options DIR REPEATS\n");
        return 2;
    }
    const bench::Files files{argv[1]};
    const int repeats = std::stoi(argv[2]);
    const std::string absent = *text::ToCp1250(QString::fromUtf8(bench::kAbsent));

    // A cache of word forms of its own, empty, so that the first search stems every word.
    const std::filesystem::path cache = files.dir / "cache";
    std::filesystem::remove_all(cache);
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);

    Session.AddPassword(bench::kPassword);
    IdiomDictionary dictionary;
    dictionary.Wertal.DatabaseName = files.dir.string();
    dictionary.Wertal.Open();
    // Preparing the search is part of the pass: for word forms it looks up the search's stems.
    auto pass = [&](bool wordsMode, SearchOptions options) {
        const bench::Stopwatch watch;
        dictionary.StoreCriteria(absent, wordsMode, options);
        dictionary.ShowMatches();
        return watch.Seconds();
    };

    pass(true, {});
    const double before = bench::StatusBytes("VmRSS");
    const bench::Stopwatch loading;
    if (!dictionary.Forms().Load()) {
        std::fprintf(stderr, "%s\n", dictionary.Forms().MissingMessage().English().c_str());
        return 1;
    }
    const double loadWait = loading.Seconds();
    const double first = pass(true, {true, true, true});
    const double after = bench::StatusBytes("VmRSS");

    const std::vector<Pass> passes = {
        {"words, no option", true, {}},
        {"words, all forms", true, {true, false, false}},
        {"words, without Polish letters", true, {false, true, false}},
        {"words, in meanings", true, {false, false, true}},
        {"words, all options", true, {true, true, true}},
        {"phrase, no option", false, {}},
        {"phrase, all options", false, {true, true, true}},
    };
    std::vector<double> medians;
    for (const Pass& p : passes) {
        std::vector<double> seconds;
        for (int i = 0; i < repeats; ++i)
            seconds.push_back(pass(p.wordsMode, p.options));
        medians.push_back(bench::Median(seconds));
    }

    std::printf("Search options on %s entries, «%s» (in no entry), median of %d passes\n\n",
                files.dir.filename().c_str(), bench::kAbsent, repeats);
    std::printf("| Pass | ms | ÷ words, no option |\n|---|---:|---:|\n");
    for (std::size_t i = 0; i < passes.size(); ++i)
        std::printf("| %s | %.1f | %.2f |\n", passes[i].name, medians[i] * 1000, medians[i] / medians[0]);
    std::printf("\n| Word forms | |\n|---|---:|\n");
    std::printf("| Dictionary loaded in (on its own thread) | %.0f ms |\n",
                dictionary.Forms().LoadSeconds() * 1000);
    std::printf(
        "| First search with all options (reads every entry once, stems every distinct word) | %.0f ms |\n",
        first * 1000);
    std::printf("| Distinct words of the table stemmed | %zu |\n", dictionary.Forms().DistinctWords());
    std::printf("| Distinct base forms | %zu |\n", dictionary.Forms().DistinctStems());
    std::printf("| Resident memory before the load, after the first search | %.1f MiB, %.1f MiB |\n",
                before / 1048576, after / 1048576);
    std::printf("| Waited for the load | %.0f ms |\n", loadWait * 1000);
    return 0;
}
