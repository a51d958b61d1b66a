#pragma once

// What the benchmark searches for and where it keeps its files; shared by its commands.

#include <filesystem>
#include <string>

namespace bench {

// The generated tables' password: like the shipped one, 11 lower-case letters.
inline constexpr char kPassword[] = "benchmarked";

// Search texts as a user types them (UTF-8 here; the commands convert them to Windows-1250).
// kAbsent occurs in no entry; kPart occurs inside idiom words (głowa, głowę, głowie) but is
// no whole word of any idiom, so in words mode it reaches the whole-word pass; kCommon is a
// whole word of many idioms.
inline constexpr char kAbsent[] = "żubr";
inline constexpr char kPart[] = "głow";
inline constexpr char kCommon[] = "w";

// Rows of the window's grid: the records a search reads before its first screen is full.
inline constexpr int kGridRows = 20;

// Files of one generated dictionary, all in one directory.
struct Files
{
    std::filesystem::path dir;
    std::filesystem::path table() const { return dir / "Plinor.db"; }
    std::filesystem::path idioms() const { return dir / "idioms.txt"; }   // idiom per line
    std::filesystem::path entries() const { return dir / "entries.txt"; } // idiom TAB meaning
    std::filesystem::path sqlite() const { return dir / "entries.sqlite"; }
    std::filesystem::path facts() const { return dir / "facts.txt"; }     // from generate
    std::filesystem::path ours() const { return dir / "ours.txt"; }       // from measure
    std::filesystem::path peers() const { return dir / "peers.txt"; }     // from peers
    std::filesystem::path whole() const { return dir / "whole.txt"; }     // from whole
    std::filesystem::path profile() const { return dir / "profile.txt"; } // callgrind's top functions
};

// The search texts in Windows-1250.
std::string Cp1250(const char* utf8);

} // namespace bench
