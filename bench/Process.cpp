#include "Process.h"

#include "Timing.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

Outcome Run(const std::vector<std::string>& argv, const std::filesystem::path& input)
{
    int out[2];
    if (::pipe(out) != 0)
        throw std::runtime_error("cannot make a pipe");
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const std::string in = input.empty() ? std::string("/dev/null") : input.string();

    Outcome outcome;
    const Stopwatch watch;
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("cannot start " + argv.front());
    if (pid == 0) {
        const int fd = ::open(in.c_str(), O_RDONLY);
        if (fd < 0 || ::dup2(fd, 0) < 0 || ::dup2(out[1], 1) < 0)
            ::_exit(127);
        ::close(out[0]);
        ::setenv("LC_ALL", "C", 1);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(out[1]);
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(out[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        outcome.output.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(out[0]);
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR)
        ;
    outcome.seconds = watch.Seconds();
    outcome.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    outcome.peakBytes = static_cast<double>(usage.ru_maxrss) * 1024;
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

bool Installed(const std::string& program)
{
    return Run({"sh", "-c", "command -v " + program}).status == 0;
}

} // namespace bench
