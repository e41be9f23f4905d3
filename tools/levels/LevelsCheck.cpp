/*
 * Reads level files, checks them against their names and the level rules, and lists the level
 * files of a folder. CheckLevelFile goes through ReadLevelFile and stops at that one fault when
 * reading fails, since the later checks need a parsed level; otherwise it gathers name and rule
 * faults together. ListLevelFolder judges by names and file types and opens no level file. Faults
 * are collected as text for the caller to print: those of a file leave out the path, those of a
 * folder carry it.
 */
#include "LevelsCheck.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include "core/LevelFile.h"
#include "core/LevelRules.h"
#include "core/rules/GameDefinition.h"
#include "framework/Extension.h"
#include "platform/io/FileRead.h"

namespace fs = std::filesystem;

namespace {
std::string Ids(int32_t mapID, int32_t levelID) {
    return "map " + std::to_string(mapID) + " level " + std::to_string(levelID);
}
}  // namespace

Expected<Level> ReadLevelFile(const fs::path& path) {
    // Not even read when it is larger than any level, nor when it is no file (a pipe would wait
    // for ever, a device never end).
    FileRead::Result read = FileRead::Read(path, GameDefinition::MaxLevelFileSize);
    // The size is looked up again to word the fault. It can disagree with the read, for instance
    // when the file has shrunk in between, so a general message stands by.
    if (read.failure == FileRead::Failure::TooLarge) {
        std::error_code sizeError;
        if (auto tooLarge = LevelFileSizeFault(fs::file_size(path, sizeError))) return MakeError(*tooLarge);
        return MakeError("larger than any level file may be");
    }
    if (read.failure == FileRead::Failure::NotAFile)
        return MakeError("not a regular file; the game reads only files");
    if (!read) return MakeError("cannot read: " + std::string(std::strerror(read.errorNumber)));
    // The caller puts the path in front of every line.
    return ReadLevel(read.bytes, "");
}

LevelFileReport CheckLevelFile(const fs::path& path) {
    LevelFileReport report{path.string(), {}};
    auto level = ReadLevelFile(path);
    if (!level) {
        report.faults.push_back(level.ErrorMessage());
        return report;
    }
    const Level& read = level.Value();
    // A name that does not parse is no fault here; there are just no ids to compare. Map-2_Level-3
    // holding mapID 2 and levelID 4 gets the mismatch fault.
    const auto named = ParseLevelFileName(path.filename().string());
    if (named && (named->mapID != read.mapID || named->levelID != read.levelID))
        report.faults.push_back("the name says " + Ids(named->mapID, named->levelID) +
                                " but the file says mapID " + std::to_string(read.mapID) + " levelID " +
                                std::to_string(read.levelID));
    const bool needsLesson = IsTutorial1Level(read.mapID, read.levelID) ||
                             (named && IsTutorial1Level(named->mapID, named->levelID));
    for (const auto& fault : CheckLevelRules(read, needsLesson)) {
        // This asks whether an index is present, not whether it is nonzero: slot 0 still gets
        // "slot 0: ".
        std::string line =
            fault.slotIndex ? "slot " + std::to_string(*fault.slotIndex) + ": " : std::string();
        report.faults.push_back(line + fault.message);
    }
    return report;
}

LevelFolder ListLevelFolder(const fs::path& folder) {
    LevelFolder result;
    std::error_code ec;
    // Ordered by the ids as numbers, so level 10 follows level 9. The order of levelFiles and the
    // gap search below both rest on this.
    std::map<std::pair<int32_t, int32_t>, std::vector<fs::path>> byLevel;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        const fs::path path = it->path();
        const std::string name = path.filename().string();
        if (!it->is_regular_file(typeError)) {
            // The game would see no level there.
            std::error_code kindError;
            // A subfolder named like a level is passed over silently; a pipe or a dangling link
            // with such a name is reported.
            if (ParseLevelFileName(name) && !it->is_directory(kindError))
                result.faults.push_back(path.string() +
                                        ": named as a level but not a regular file; the game "
                                        "skips it");
            continue;
        }
        if (const auto ids = ParseLevelFileName(name)) {
            byLevel[{ids->mapID, ids->levelID}].push_back(path);
        } else if (Extension::EqualsIgnoreCase(Extension::SubString(name, 4), "map-")) {
            result.faults.push_back(path.string() +
                                    ": not a level file name; the game loads only Map-M_Level-L");
        } else {
            result.skipped.push_back(path);
        }
    }
    // Returns before levelFiles is filled: after a broken listing, the gap search would report
    // levels that were merely not reached.
    if (ec) {
        result.faults.push_back(folder.string() + ": cannot list: " + ec.message());
        return result;
    }
    for (auto& [ids, paths] : byLevel) {
        // Directory order is unspecified, so sorting settles which duplicate counts as the first.
        // Map-1_Level-2 sorts before Map-1_Level-2.json, so the .json file gets the fault, yet
        // both are listed.
        std::sort(paths.begin(), paths.end());
        result.levelFiles.push_back(paths.front());
        for (std::size_t i = 1; i < paths.size(); ++i) {
            result.levelFiles.push_back(paths[i]);
            result.faults.push_back(paths[i].string() + ": " + Ids(ids.first, ids.second) +
                                    " has a second file, " + paths.front().filename().string());
        }
    }
    // The game finds a map's levels counting from 1 and stops at the first missing one: what lies
    // beyond a gap can never be played.
    std::map<int32_t, std::vector<int32_t>> levelsOfMap;
    for (const auto& entry : byLevel) levelsOfMap[entry.first.first].push_back(entry.first.second);
    for (const auto& [mapID, levels] : levelsOfMap) {
        if (mapID < 1) continue;
        const std::string map = folder.string() + ": map " + std::to_string(mapID);
        int32_t expected = 1;
        for (int32_t levelID : levels) {
            if (levelID < 1) continue;
            // With levels 1, 2, 5 and 6, expected is 3 when 5 arrives: the fault names level 3 and
            // says 5 to 6 can never be reached. That covers any later gap too, hence the break.
            if (levelID != expected) {
                result.faults.push_back(map + " has no " + LevelFileName(mapID, expected) +
                                        (expected == 1
                                             ? ", its first level, so the game finds none of its levels"
                                             : ", so levels " + std::to_string(levelID) + " to " +
                                                   std::to_string(levels.back()) + " can never be reached"));
                break;
            }
            ++expected;
        }
    }
    std::sort(result.skipped.begin(), result.skipped.end());
    // Any earlier fault already explains an empty list, so this line appears only when there is
    // none.
    if (result.levelFiles.empty() && result.faults.empty())
        result.faults.push_back(folder.string() + ": no level files (Map-M_Level-L) in this folder");
    return result;
}
