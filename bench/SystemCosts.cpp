#include "Commands.h"
#include "Timing.h"

#include <fcntl.h>
#include <stdexcept>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace bench {

namespace {

constexpr int kRounds = 5;

// Processor time of `touch` over `count` items, the median of a few rounds, in microseconds
// per item; processor time, so that waiting for a shared core is not counted.
template <class Touch> double MicrosecondsEach(std::size_t count, Touch&& touch)
{
    std::vector<double> rounds;
    for (int round = 0; round < kRounds; ++round) {
        const Stopwatch watch;
        touch();
        rounds.push_back(watch.CpuSeconds() * 1e6 / static_cast<double>(count));
    }
    return Median(rounds);
}

class File
{
public:
    explicit File(const std::filesystem::path& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
    {
        if (fd_ < 0)
            throw std::runtime_error("cannot open " + path.string());
    }
    ~File() { ::close(fd_); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    int fd() const { return fd_; }

private:
    int fd_;
};

} // namespace

void MeasureSystemCosts(const std::filesystem::path& file, Results& results)
{
    const File f(file);
    const auto size = static_cast<std::size_t>(std::filesystem::file_size(file));
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t pages = size / page;
    if (pages == 0)
        throw std::runtime_error(file.string() + " is smaller than a page");
    volatile std::uint8_t sink = 0;

    // One fault per page: a new mapping each round, the kernel told not to map neighbours ahead.
    results.Set("system.fault.us", MicrosecondsEach(pages, [&] {
                    void* map = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, f.fd(), 0);
                    if (map == MAP_FAILED)
                        throw std::runtime_error("cannot map " + file.string());
                    ::madvise(map, size, MADV_RANDOM);
                    const auto* bytes = static_cast<const std::uint8_t*>(map);
                    for (std::size_t p = 0; p < pages; ++p)
                        sink = sink + bytes[p * page];
                    ::munmap(map, size);
                }));

    // A system call that copies next to nothing: one byte from each page.
    results.Set("system.pread.us", MicrosecondsEach(pages, [&] {
                    std::uint8_t byte = 0;
                    for (std::size_t p = 0; p < pages; ++p)
                        if (::pread(f.fd(), &byte, 1, static_cast<off_t>(p * page)) == 1)
                            sink = sink + byte;
                }));

    // Copying the file from the page cache in the reader's windows, per MiB.
    constexpr std::size_t kWindow = 256 << 10;
    std::vector<std::uint8_t> window(kWindow);
    results.Set("system.copy.us.per.mib", MicrosecondsEach(size >> 20, [&] {
                    for (std::size_t at = 0; at < size; at += kWindow)
                        if (::pread(f.fd(), window.data(), kWindow, static_cast<off_t>(at)) > 0)
                            sink = sink + window[0];
                }));
}

} // namespace bench
