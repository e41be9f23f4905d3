/*
 * Finds maps by scanning the vector for their id, so ids need not match positions. Adding a level
 * and testing for one both rely on that scan.
 */
#include "progress/WorldMap.h"

std::string WorldMap::MapName(int32_t mapID) {
    if (mapID < 1 || mapID > MaxMapCount) return std::string();
    // Ids start at 1 and the array at 0: id 6 reads index 5, "Med Bay".
    return MapNames[static_cast<std::size_t>(mapID - 1)];
}

void WorldMap::AddMapLevel(int32_t mapID, int32_t levelID) {
    Map* map = GetMap(mapID);
    // Growing the vector can move its maps, so a pointer taken earlier from GetMap may dangle.
    if (map == nullptr) map = &maps.emplace_back(mapID);
    map->AddLevel(MapLevel(levelID));
}

void WorldMap::Init() {
    if (!maps.empty()) maps.front().Unlock();
}

Map* WorldMap::GetMap(int32_t mapID) {
    for (Map& map : maps)
        if (map.id == mapID) return &map;
    return nullptr;
}

const Map* WorldMap::GetMap(int32_t mapID) const {
    return const_cast<WorldMap*>(this)->GetMap(mapID);
}

bool WorldMap::ExistMapLevel(int32_t mapID, int32_t mapLevelID) const {
    const Map* map = GetMap(mapID);
    return map != nullptr && map->GetMapLevel(mapLevelID) != nullptr;
}

int WorldMap::GetAllAchievedStars() const {
    int stars = 0;
    for (const Map& map : maps)
        if (map.isUnlocked) stars += map.GetAllAchievedStars();
    return stars;
}
