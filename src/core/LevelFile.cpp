/*
 * Reads level JSON into a Level and converts between ids and level file names. ReadLevel refuses
 * oversized text before parsing, then fills a default Level through tables that pair each key with
 * a member pointer. Reader does the lookups and keeps the error text; its methods return false on
 * a fault, and ReadLevel stops at the first one. Only form and number size are judged here, while
 * the limits of the game are checked in CheckLevelRules.
 */
#include "core/LevelFile.h"

#include <array>
#include <cmath>
#include <limits>

#include "core/rules/GameDefinition.h"
#include "platform/io/Json.h"

namespace {
using IntField = int32_t Level::*;

struct IntKey {
    std::string_view key;
    IntField field;
};

// The array size must grow with the rows: a spare entry would hold an empty key and a null member
// pointer, which ReadLevel would then use.
constexpr std::array<IntKey, 7> LevelKeys{{
    {"width", &Level::width},
    {"height", &Level::height},
    {"mapID", &Level::mapID},
    {"levelID", &Level::levelID},
    {"numberOfItemTypes", &Level::numberOfItemTypes},
    {"numberOfLayers", &Level::numberOfLayers},
    {"numberOfTiles", &Level::numberOfTiles},
}};

using SlotField = int32_t LevelEditorTile::*;
constexpr std::array<std::pair<std::string_view, SlotField>, 3> SlotKeys{{
    {"indexX", &LevelEditorTile::indexX},
    {"indexY", &LevelEditorTile::indexY},
    {"layer", &LevelEditorTile::layer},
}};

constexpr std::string_view TilesKey = "levelEditorTiles";

std::optional<int32_t> ToInt32(const JsonValue& value) {
    constexpr auto low = std::numeric_limits<int32_t>::min();
    constexpr auto high = std::numeric_limits<int32_t>::max();
    if (value.kind == JsonValue::Kind::Integer) {
        // Checked in the wider type, because the cast would otherwise change the value silently.
        if (value.integer < low || value.integer > high) return std::nullopt;
        return static_cast<int32_t>(value.integer);
    }
    // 3.0 is still the whole number 3.
    if (value.kind == JsonValue::Kind::Float) {
        const double d = value.number;
        // The range test must precede the cast, since converting a double that does not fit
        // int32_t is undefined. 2.5 fails the trunc comparison and 3000000000.0 fails the upper
        // limit.
        if (!std::isfinite(d) || std::trunc(d) != d || d < low || d > high) return std::nullopt;
        return static_cast<int32_t>(d);
    }
    // Other kinds are not converted, so a number in quotes is refused.
    return std::nullopt;
}

std::string Prefix(std::string_view fileName) {
    return fileName.empty() ? std::string() : std::string(fileName) + ": ";
}

class Reader {
  public:
    explicit Reader(std::string_view fileName) : _fileName(fileName) {}

    // Holds a message once a method has returned false.
    std::string error;

    // The result is false in every case, so callers can record the fault and leave with a single
    // return.
    bool Fail(std::string_view key, std::string message) {
        error = Prefix(_fileName) + "key '" + std::string(key) + "': " + std::move(message);
        return false;
    }

    // The member under key, if there is exactly one; a key given twice is a fault.
    bool FindOnce(const JsonValue& object, std::string_view key, std::string_view path,
                  const JsonValue*& found) {
        // An absent key also returns true, with found left null, so callers must test both the
        // result and the pointer.
        found = nullptr;
        const int count = object.CountMembers(key);
        if (count > 1) return Fail(path, "given " + std::to_string(count) + " times");
        if (count == 1) found = object.Find(key);
        return true;
    }

    // The key is used for the lookup and the path for the message: "layer" is looked up in the
    // slot, but a fault names "levelEditorTiles[4].layer".
    bool ReadInt(const JsonValue& object, std::string_view key, std::string_view path, int32_t& field) {
        const JsonValue* value = nullptr;
        if (!FindOnce(object, key, path, value)) return false;
        // The field is left untouched, which is how an absent key keeps its default.
        if (value == nullptr) return true;
        const auto number = ToInt32(*value);
        if (!number)
            return Fail(path,
                        "expected a whole number from -2147483648 to 2147483647, found " + value->Describe());
        field = *number;
        return true;
    }

    bool ReadSlots(const JsonValue& root, std::vector<LevelEditorTile>& slots) {
        const JsonValue* list = nullptr;
        if (!FindOnce(root, TilesKey, TilesKey, list)) return false;
        // Without the list the level has no slots; that is not a reading fault, but
        // CheckLevelRules reports it later.
        if (list == nullptr) return true;
        if (!list->IsArray()) return Fail(TilesKey, "expected an array of slots, found " + list->Describe());
        slots.reserve(list->items.size());
        for (std::size_t i = 0; i < list->items.size(); ++i) {
            const JsonValue& item = list->items[i];
            const std::string itemPath = std::string(TilesKey) + "[" + std::to_string(i) + "]";
            if (!item.IsObject()) return Fail(itemPath, "expected a slot object, found " + item.Describe());
            LevelEditorTile slot;
            for (const auto& [key, field] : SlotKeys)
                if (!ReadInt(item, key, itemPath + "." + std::string(key), slot.*field)) return false;
            slots.push_back(slot);
        }
        return true;
    }

  private:
    // A view, so the text behind it must outlive the Reader.
    std::string_view _fileName;
};

// Plain decimal from 1 up, as the name format writes it: no sign, no leading zero.
std::optional<int32_t> ParseId(std::string_view digits) {
    // Ten digits are enough for 2147483647 and keep the sum below far from overflowing int64_t.
    // The leading zero test also refuses "0" itself.
    if (digits.empty() || digits.size() > 10 || digits.front() == '0') return std::nullopt;
    int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    // A ten-digit value such as 9999999999 gets this far and is refused here.
    if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(value);
}
}  // namespace

Expected<Level> ReadLevel(std::string_view json, std::string_view fileName) {
    if (auto tooLarge = LevelFileSizeFault(json.size())) return MakeError(Prefix(fileName) + *tooLarge);
    std::string parseError;
    const auto root = ParseJson(json, &parseError);
    if (!root) return MakeError(Prefix(fileName) + "not valid JSON: " + parseError);
    if (!root->IsObject())
        return MakeError(Prefix(fileName) + "expected one JSON object, found " + root->Describe());

    Level level;
    Reader reader(fileName);
    // Keys are read in table order, so with several faults the message names the first in the
    // table, not the first in the file.
    for (const auto& [key, field] : LevelKeys)
        if (!reader.ReadInt(*root, key, key, level.*field)) return MakeError(reader.error);
    if (!reader.ReadSlots(*root, level.levelEditorTiles)) return MakeError(reader.error);
    return level;
}

std::optional<std::string> LevelFileSizeFault(std::size_t size) {
    // A file of exactly the maximum size is accepted.
    if (size <= GameDefinition::MaxLevelFileSize) return std::nullopt;
    return "the file is " + std::to_string(size) + " bytes long, more than any level (at most " +
           std::to_string(GameDefinition::MaxLevelFileSize) + " bytes)";
}

std::string LevelFileName(int32_t mapID, int32_t levelID) {
    // Ids are not checked: 0 or a negative id gives a name that ParseLevelFileName refuses.
    return "Map-" + std::to_string(mapID) + "_Level-" + std::to_string(levelID);
}

std::string LevelResourcePath(int32_t mapID, int32_t levelID) {
    return std::string(GameDefinition::LevelsResourceFolder) + LevelFileName(mapID, levelID);
}

std::optional<LevelFileId> ParseLevelFileName(std::string_view name) {
    constexpr std::string_view extension = ".json";
    // The suffix is removed at most once, and a name that is only ".json" is left as it is and
    // fails the prefix test.
    if (name.size() > extension.size() && name.substr(name.size() - extension.size()) == extension)
        name.remove_suffix(extension.size());
    constexpr std::string_view mapPrefix = "Map-";
    constexpr std::string_view levelPrefix = "_Level-";
    if (!name.starts_with(mapPrefix)) return std::nullopt;
    name.remove_prefix(mapPrefix.size());
    // Splits at the first match: "Map-2_Level-15" gives "2" and "15". Any surplus text ends up in
    // one of the two parts, where ParseId rejects it.
    const auto split = name.find(levelPrefix);
    if (split == std::string_view::npos) return std::nullopt;
    const auto mapID = ParseId(name.substr(0, split));
    const auto levelID = ParseId(name.substr(split + levelPrefix.size()));
    if (!mapID || !levelID) return std::nullopt;
    return LevelFileId{*mapID, *levelID};
}
