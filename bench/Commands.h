#pragma once

// The benchmark's commands; bench/run.sh calls them in this order for every table size.

#include "Results.h"
#include "Workload.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

// Writes the encrypted table of `entries` idioms recombined from the words of `csv`, and
// the same entries as text and as an SQLite database for the peers.
void Generate(std::size_t entries, const std::filesystem::path& csv, const Files& files);

// Times the window's search path on the table: opens, passes, first screen, Last, memory.
void Measure(const Files& files, int repeats);

// What the system charges for reading `file` by its two ways: a page fault of a mapping, a
// read() that copies next to nothing, and copying a MiB from the page cache.
void MeasureSystemCosts(const std::filesystem::path& file, Results& results);

// Times grep, sqlite3 and pxlib's reader on the same entries.
void Peers(const Files& files, const std::filesystem::path& pxlibReader, int repeats);

// Times whole processes side by side: plinor-lookup (`lookup`) against sqlite3 and grep.
void WholeProcess(const Files& files, const std::filesystem::path& lookup, int repeats);

// Opens the table and runs a no-match search in each mode, for a profiler.
void Profile(const Files& files);

// Writes the Markdown report of the measured directories to stdout.
// The callgrind summary is taken from `profiled`, when it has one.
void Report(const std::string& command, const Files& profiled, const std::vector<Files>& tables);

} // namespace bench
