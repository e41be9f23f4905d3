#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "progress/WorldMap.h"

// The bookkeeping of the world map as plain functions over values.
namespace WorldMapProgress {

struct LevelRef {
    int mapID = 1;
    int levelID = 1;
    bool operator==(const LevelRef&) const = default;
};

using LevelExists = std::function<bool(int mapID, int levelID)>;

// "Levels/Map-{0}_Level-{1}".
std::string LevelPath(int mapID, int levelID);

// The shipped levels map by map: levels run from 1 until the first missing one, maps from 1 until a
// map without level 1. Map 1 is always probed; maps beyond the map-name table are not.
std::vector<LevelRef> ProbeShippedLevels(const LevelExists& levelExists);

// The first run's world map: every shipped level, locked, then map 1 and its level 1 unlocked.
std::shared_ptr<WorldMap> BuildWorldMap(const std::vector<LevelRef>& shippedLevels);

// Adds, locked, the shipped levels that an update brought and the stored world map lacks.
// Returns how many were added.
int AddMissingLevels(WorldMap& worldMap, const std::vector<LevelRef>& shippedLevels);

// Keeps the best stars ever earned on the level: a replay for fewer leaves them, so no star total
// ever falls. False when the world map has no such level.
bool RecordStars(WorldMap& worldMap, LevelRef won, int achievedStars);

// The level after a won one, unlocking it: the next level of the map, else level 1 of the next
// map (unlocking that map), else map 1 level 1 after the last level of the last map.
LevelRef AdvanceAfterWin(WorldMap& worldMap, LevelRef won);
// Whether no level follows this one: the last level of the last map.
bool IsLastLevel(const WorldMap& worldMap, LevelRef level);

// The level to keep as current when the player chooses a map: the current level when it is an
// unlocked level of that map, else the map's highest unlocked level (so a choice made and left
// without picking a level never points play at a locked level). 1 for a map without any.
int LevelOnChoosingMap(const WorldMap& worldMap, LevelRef current, int chosenMapID);

}  // namespace WorldMapProgress
