#include "LevelsCheck.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "core/LevelFile.h"
#include "core/LevelRules.h"
#include "framework/Extension.h"

namespace fs = std::filesystem;

namespace {
bool ReadText(const fs::path& path, std::string& text, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        error = "read error";
        return false;
    }
    text = buffer.str();
    return true;
}

std::string Ids(int32_t mapID, int32_t levelID) {
    return "map " + std::to_string(mapID) + " level " + std::to_string(levelID);
}
}  // namespace

Expected<Level> ReadLevelFile(const fs::path& path) {
    // Not even read when it is larger than any level.
    std::error_code sizeError;
    if (const auto size = fs::file_size(path, sizeError); !sizeError)
        if (auto tooLarge = LevelFileSizeFault(size)) return MakeError(*tooLarge);
    std::string text;
    std::string error;
    if (!ReadText(path, text, error)) return MakeError("cannot read: " + error);
    // The caller puts the path in front of every line.
    return ReadLevel(text, "");
}

LevelFileReport CheckLevelFile(const fs::path& path) {
    LevelFileReport report{path.string(), {}};
    auto level = ReadLevelFile(path);
    if (!level) {
        report.faults.push_back(level.ErrorMessage());
        return report;
    }
    const Level& read = level.Value();
    const auto named = ParseLevelFileName(path.filename().string());
    if (named && (named->mapID != read.mapID || named->levelID != read.levelID))
        report.faults.push_back("the name says " + Ids(named->mapID, named->levelID) +
                                " but the file says mapID " + std::to_string(read.mapID) + " levelID " +
                                std::to_string(read.levelID));
    const bool needsLesson = IsTutorial1Level(read.mapID, read.levelID) ||
                             (named && IsTutorial1Level(named->mapID, named->levelID));
    for (const auto& fault : CheckLevelRules(read, needsLesson)) {
        std::string line =
            fault.slotIndex ? "slot " + std::to_string(*fault.slotIndex) + ": " : std::string();
        report.faults.push_back(line + fault.message);
    }
    return report;
}

LevelFolder ListLevelFolder(const fs::path& folder) {
    LevelFolder result;
    std::error_code ec;
    std::map<std::pair<int32_t, int32_t>, std::vector<fs::path>> byLevel;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        const fs::path path = it->path();
        const std::string name = path.filename().string();
        if (const auto ids = ParseLevelFileName(name)) {
            byLevel[{ids->mapID, ids->levelID}].push_back(path);
        } else if (Extension::EqualsIgnoreCase(Extension::SubString(name, 4), "map-")) {
            result.faults.push_back(path.string() +
                                    ": not a level file name; the game loads only Map-M_Level-L");
        } else {
            result.skipped.push_back(path);
        }
    }
    if (ec) {
        result.faults.push_back(folder.string() + ": cannot list: " + ec.message());
        return result;
    }
    for (auto& [ids, paths] : byLevel) {
        std::sort(paths.begin(), paths.end());
        result.levelFiles.push_back(paths.front());
        for (std::size_t i = 1; i < paths.size(); ++i) {
            result.levelFiles.push_back(paths[i]);
            result.faults.push_back(paths[i].string() + ": " + Ids(ids.first, ids.second) +
                                    " has a second file, " + paths.front().filename().string());
        }
    }
    std::sort(result.skipped.begin(), result.skipped.end());
    if (result.levelFiles.empty() && result.faults.empty())
        result.faults.push_back(folder.string() + ": no level files (Map-M_Level-L) in this folder");
    return result;
}
