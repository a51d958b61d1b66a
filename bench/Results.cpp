#include "Results.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace bench {

void Results::Set(const std::string& name, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.9g", value);
    values_[name] = text;
}

void Results::Set(const std::string& name, const std::string& value)
{
    values_[name] = value;
}

double Results::Number(const std::string& name) const
{
    return std::stod(Text(name));
}

const std::string& Results::Text(const std::string& name) const
{
    const auto it = values_.find(name);
    if (it == values_.end())
        throw std::runtime_error("no figure \"" + name + "\"");
    return it->second;
}

void Results::Save(const std::filesystem::path& path) const
{
    std::ofstream out(path);
    for (const auto& [name, value] : values_)
        out << name << '\t' << value << '\n';
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

void Results::Load(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const auto tab = line.find('\t');
        if (tab != std::string::npos)
            values_[line.substr(0, tab)] = line.substr(tab + 1);
    }
}

} // namespace bench
