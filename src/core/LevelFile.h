#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/Level.h"
#include "platform/io/Expected.h"

// The map and level a level file name stands for.
struct LevelFileId {
    int32_t mapID = 0;
    int32_t levelID = 0;
    friend bool operator==(const LevelFileId&, const LevelFileId&) = default;
};

// Reads the text of a level file. Keys are the field names of Level, exactly as cased there;
// absent keys keep the default, unknown keys are ignored, slots stay in file order. Anything that
// is not JSON, a value that is not a whole number fitting its field, or a key given twice fails
// with a message naming fileName (left out when empty) and the key; no level is returned then.
Expected<Level> ReadLevel(std::string_view json, std::string_view fileName);

// The fault of a level file of this many bytes, more than any level needs; none when it is not.
std::optional<std::string> LevelFileSizeFault(std::size_t size);

// "Map-{map}_Level-{level}", as the resources name the file.
std::string LevelFileName(int32_t mapID, int32_t levelID);
// "Levels/Map-{map}_Level-{level}".
std::string LevelResourcePath(int32_t mapID, int32_t levelID);
// The ids of a name made by LevelFileName, with or without a ".json" ending; none for any other name.
std::optional<LevelFileId> ParseLevelFileName(std::string_view name);
