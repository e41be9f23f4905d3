/*
 * Builds the world map from the levels that exist, tops up a stored one, and moves the player's
 * progress through it. Probing gives a list of level references, which either makes a new map or
 * is merged into an old one. After a win, RecordStars and AdvanceAfterWin each look the level up
 * afresh and keep no state between calls.
 */
#include "progress/WorldMapProgress.h"

#include "core/LevelFile.h"

namespace WorldMapProgress {

std::string LevelPath(int mapID, int levelID) {
    return LevelResourcePath(mapID, levelID);
}

std::vector<LevelRef> ProbeShippedLevels(const LevelExists& levelExists) {
    std::vector<LevelRef> levels;
    for (int mapID = 1; mapID <= WorldMap::MaxMapCount; ++mapID) {
        // Stops at the first gap, so a map after a missing one is not listed.
        if (mapID > 1 && !levelExists(mapID, 1)) break;
        for (int levelID = 1; levelExists(mapID, levelID); ++levelID) levels.push_back({mapID, levelID});
    }
    return levels;
}

std::shared_ptr<WorldMap> BuildWorldMap(const std::vector<LevelRef>& shippedLevels) {
    auto worldMap = std::make_shared<WorldMap>();
    for (const LevelRef& level : shippedLevels) worldMap->AddMapLevel(level.mapID, level.levelID);
    // Must follow the loop: Init unlocks the first map in the vector and does nothing while there
    // is none.
    worldMap->Init();
    return worldMap;
}

int AddMissingLevels(WorldMap& worldMap, const std::vector<LevelRef>& shippedLevels) {
    int added = 0;
    for (const LevelRef& level : shippedLevels) {
        // AddMapLevel would add a duplicate, so this test also covers a reference listed twice.
        if (worldMap.ExistMapLevel(level.mapID, level.levelID)) continue;
        worldMap.AddMapLevel(level.mapID, level.levelID);
        ++added;
    }
    return added;
}

bool RecordStars(WorldMap& worldMap, LevelRef won, int achievedStars) {
    Map* map = worldMap.GetMap(won.mapID);
    MapLevel* level = map != nullptr ? map->GetMapLevel(won.levelID) : nullptr;
    if (level == nullptr) return false;
    // With 3 stars stored, a replay for 2 changes nothing yet still returns true.
    if (achievedStars > level->achievedStars) level->SetAchievedStars(achievedStars);
    return true;
}

LevelRef AdvanceAfterWin(WorldMap& worldMap, LevelRef won) {
    // After winning {2, 5} this tries {2, 6}, then {3, 1}, and last falls back to {1, 1}, where
    // nothing is unlocked.
    LevelRef next{won.mapID, won.levelID + 1};
    if (Map* map = worldMap.GetMap(next.mapID)) {
        if (MapLevel* level = map->GetMapLevel(next.levelID)) {
            level->Unlock();
            return next;
        }
    }
    next = {won.mapID + 1, 1};
    if (Map* map = worldMap.GetMap(next.mapID); map != nullptr && map->GetMapLevel(1) != nullptr) {
        map->Unlock();
        return next;
    }
    return {1, 1};
}

bool IsLastLevel(const WorldMap& worldMap, LevelRef level) {
    if (const Map* map = worldMap.GetMap(level.mapID); map && map->GetMapLevel(level.levelID + 1))
        return false;
    const Map* next = worldMap.GetMap(level.mapID + 1);
    return next == nullptr || next->GetMapLevel(1) == nullptr;
}

int LevelOnChoosingMap(const WorldMap& worldMap, LevelRef current, int chosenMapID) {
    const Map* map = worldMap.GetMap(chosenMapID);
    if (!map) return 1;
    if (current.mapID == chosenMapID)
        if (const MapLevel* level = map->GetMapLevel(current.levelID); level && level->isUnlocked)
            return current.levelID;
    // Takes the largest id, so the levels need not be stored in order; 0 means that none was
    // unlocked.
    int highest = 0;
    for (const MapLevel& level : map->mapLevels)
        if (level.isUnlocked && level.id > highest) highest = level.id;
    return highest > 0 ? highest : 1;
}

}  // namespace WorldMapProgress
