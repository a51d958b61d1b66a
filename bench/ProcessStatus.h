#pragma once

#include <fstream>
#include <stdexcept>
#include <string>

namespace bench {

// A size of this process from /proc/self/status ("VmRSS" now, "VmHWM" at its peak, "RssAnon"
// its anonymous memory now), in bytes.
inline double StatusBytes(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ':', 0) == 0)
            return std::stod(line.substr(key.size() + 1)) * 1024;
    throw std::runtime_error("no " + key + " in /proc/self/status");
}

} // namespace bench
