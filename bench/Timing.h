#pragma once

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace bench {

// Wall time, and the processor time of this process, which other work on a shared machine
// does not inflate.
class Stopwatch
{
public:
    Stopwatch() : start_(std::chrono::steady_clock::now()), cpuStart_(Cpu()) {}
    double Seconds() const
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    double CpuSeconds() const { return Cpu() - cpuStart_; }

private:
    static double Cpu()
    {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
    }

    std::chrono::steady_clock::time_point start_;
    double cpuStart_;
};

// The middle value; for an even count, the mean of the two middle ones.
inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Heap allocations made through operator new since the start of the process.
std::uint64_t Allocations();

} // namespace bench
