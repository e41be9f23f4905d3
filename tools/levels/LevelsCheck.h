#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "core/Level.h"
#include "platform/io/Expected.h"

// What a check of one level file found.
struct LevelFileReport {
    std::string path;
    // One line each, without the path.
    std::vector<std::string> faults;
};

// Reads one level file, without checking it; the error names no path.
Expected<Level> ReadLevelFile(const std::filesystem::path& path);

// Reads and checks one level file. The map and level its name gives (Map-M_Level-L, with or
// without .json) must agree with the ids inside; tutorial 1's lesson rule applies when either
// says map 1, level 1.
LevelFileReport CheckLevelFile(const std::filesystem::path& path);

// The level files of a folder (not its subfolders) in map and level order, and the faults of the
// folder itself: files named almost like level files, two files for one level, no level file at all.
struct LevelFolder {
    std::vector<std::filesystem::path> levelFiles;
    std::vector<std::string> faults;
    std::vector<std::filesystem::path> skipped;
};
LevelFolder ListLevelFolder(const std::filesystem::path& folder);
