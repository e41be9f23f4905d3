/*
 * Looks levels up by a linear search on id, and passes unlocking on to the first stored level.
 */
#include "progress/Map.h"

#include "progress/WorldMap.h"

Map::Map(int32_t mapID) : id(mapID), name(WorldMap::MapName(mapID)) {}

MapLevel* Map::GetMapLevel(int32_t mapLevelID) {
    for (MapLevel& level : mapLevels)
        if (level.id == mapLevelID) return &level;
    return nullptr;
}

const MapLevel* Map::GetMapLevel(int32_t mapLevelID) const {
    // The shared search changes nothing, so casting const away here modifies no map.
    return const_cast<Map*>(this)->GetMapLevel(mapLevelID);
}

void Map::Unlock() {
    isUnlocked = true;
    if (!mapLevels.empty()) mapLevels.front().Unlock();
}

int Map::GetAllAchievedStars() const {
    int stars = 0;
    for (const MapLevel& level : mapLevels)
        if (level.isUnlocked) stars += level.achievedStars;
    return stars;
}
