#pragma once

// Runs the peer programs and times them from start to exit, as a user would meet them.

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

struct Outcome
{
    int status = -1; // exit status; -1 when the program did not exit normally
    std::string output;
    double seconds = 0;    // wall time from the start of the program to its exit
    double cpuSeconds = 0; // processor time of the program, which other work does not inflate
    double peakBytes = 0;  // the program's peak resident memory
};

// Runs `argv` (looked up in PATH) with LC_ALL=C, stdin read from `input` (or /dev/null
// when empty) and stdout captured.
Outcome Run(const std::vector<std::string>& argv, const std::filesystem::path& input = {});

// Whether a program of that name is in PATH.
bool Installed(const std::string& program);

} // namespace bench
