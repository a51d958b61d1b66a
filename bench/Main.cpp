// wertal-bench: times the dictionary's search on generated tables and compares it with
// grep, sqlite3 and pxlib. bench/run.sh runs the whole benchmark; the commands:
//
//   wertal-bench generate ENTRIES CSV DIR      the table and the peers' text files
//   wertal-bench measure DIR REPEATS           our figures (a process of its own per table,
//                                              so that its peak memory is the table's)
//   wertal-bench peers DIR PXLIB_READER REPEATS
//   wertal-bench whole DIR LOOKUP REPEATS      plinor-lookup, sqlite3 and grep as whole processes
//   wertal-bench profile DIR                   one no-match pass per mode, for callgrind
//   wertal-bench report COMMAND PROFILED_DIR DIR...   Markdown to stdout

#include "Commands.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>
#include <string>

namespace {
int Usage()
{
    std::fprintf(stderr, "usage: wertal-bench generate ENTRIES CSV DIR | measure DIR REPEATS | "
                         "peers DIR PXLIB_READER REPEATS | whole DIR LOOKUP REPEATS | profile DIR | report "
                         "COMMAND PROFILED_DIR DIR...\n");
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return Usage();
    const std::string& command = args[0];
    try {
        if (command == "generate" && args.size() == 4)
            bench::Generate(std::stoul(args[1]), args[2], {args[3]});
        else if (command == "measure" && args.size() == 3)
            bench::Measure({args[1]}, std::stoi(args[2]));
        else if (command == "peers" && args.size() == 4)
            bench::Peers({args[1]}, args[2], std::stoi(args[3]));
        else if (command == "whole" && args.size() == 4)
            bench::WholeProcess({args[1]}, args[2], std::stoi(args[3]));
        else if (command == "profile" && args.size() == 2)
            bench::Profile({args[1]});
        else if (command == "report" && args.size() >= 4)
            bench::Report(args[1], {args[2]}, {args.begin() + 3, args.end()});
        else
            return Usage();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "wertal-bench %s: %s\n", command.c_str(), e.what());
        return 1;
    }
    return 0;
}
