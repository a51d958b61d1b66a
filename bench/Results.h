#pragma once

// Figures passed from one benchmark command to the next: one "name TAB value" per line.

#include <filesystem>
#include <map>
#include <string>

namespace bench {

class Results
{
public:
    void Set(const std::string& name, double value);
    void Set(const std::string& name, const std::string& value);

    bool Has(const std::string& name) const { return values_.count(name) != 0; }
    double Number(const std::string& name) const;
    const std::string& Text(const std::string& name) const;

    void Save(const std::filesystem::path& path) const;
    // Adds the figures of a file; a missing file adds nothing.
    void Load(const std::filesystem::path& path);

private:
    std::map<std::string, std::string> values_;
};

} // namespace bench
