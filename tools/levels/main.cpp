// brindlemoor-levels: checks level files against the rules the game relies on.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "LevelsCheck.h"

namespace fs = std::filesystem;

namespace {
constexpr std::string_view Usage =
    "usage: brindlemoor-levels check [--verbose] PATH...\n"
    "\n"
    "Checks level files (named Map-M_Level-L, with or without .json) and folders of them:\n"
    "that each file reads, that numberOfTiles equals the number of slots and is a multiple of 3,\n"
    "numberOfItemTypes is 1 to 20, every layer lies within numberOfLayers, slots stay within\n"
    "9 columns and 11 rows, the ids inside match the name, and tutorial 1 (map 1, level 1) has\n"
    "at least three slots in the lowest row of its top layer.\n"
    "\n"
    "Prints one line per fault; --verbose also prints a line for every good file.\n"
    "Exit status: 0 all good, 1 some file is faulty, 2 usage error.\n";

int UsageError(const std::string& message) {
    std::cerr << "brindlemoor-levels: " << message << "\n\n" << Usage;
    return 2;
}

// Returns whether the file is faulty.
bool Report(const fs::path& path, bool verbose) {
    const auto report = CheckLevelFile(path);
    for (const auto& fault : report.faults) std::cout << report.path << ": " << fault << '\n';
    if (report.faults.empty() && verbose) std::cout << report.path << ": ok\n";
    return !report.faults.empty();
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.empty()) return UsageError("no command given");
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        std::cout << Usage;
        return 0;
    }
    if (args[0] != "check") return UsageError("unknown command '" + std::string(args[0]) + "'");

    bool verbose = false;
    bool optionsEnded = false;
    std::vector<fs::path> paths;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (arg == "--verbose" || arg == "-v")) {
            verbose = true;
        } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
            std::cout << Usage;
            return 0;
        } else if (!optionsEnded && arg.size() > 1 && arg.front() == '-') {
            return UsageError("unknown option '" + std::string(arg) + "'");
        } else {
            paths.emplace_back(arg);
        }
    }
    if (paths.empty()) return UsageError("check needs at least one file or folder");
    for (const auto& path : paths) {
        std::error_code ec;
        if (!fs::exists(path, ec)) return UsageError("no such file or folder: " + path.string());
    }

    bool faulty = false;
    for (const auto& path : paths) {
        std::error_code ec;
        if (!fs::is_directory(path, ec)) {
            faulty |= Report(path, verbose);
            continue;
        }
        const auto folder = ListLevelFolder(path);
        for (const auto& fault : folder.faults) std::cout << fault << '\n';
        faulty |= !folder.faults.empty();
        for (const auto& file : folder.levelFiles) faulty |= Report(file, verbose);
        if (verbose)
            for (const auto& skipped : folder.skipped)
                std::cout << skipped.string() << ": skipped, not a level file\n";
    }
    std::cout.flush();
    return faulty ? 1 : 0;
}
