#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "progress/MapLevel.h"

// One map of the world: its levels in id order.
class Map {
  public:
    int32_t id = -1;
    bool isUnlocked = false;
    std::string name;
    std::vector<MapLevel> mapLevels;

    Map() = default;
    // Locked and named after the map-name table.
    explicit Map(int32_t mapID);

    void AddLevel(MapLevel mapLevel) { mapLevels.push_back(mapLevel); }
    // The first level with that id, or nullptr; valid until levels are added.
    MapLevel* GetMapLevel(int32_t mapLevelID);
    const MapLevel* GetMapLevel(int32_t mapLevelID) const;
    // Unlocks the map and its first level.
    void Unlock();
    // Stars of the unlocked levels only.
    int GetAllAchievedStars() const;
    // Three for every level, locked or not.
    int GetAllStars() const { return 3 * static_cast<int>(mapLevels.size()); }

    bool operator==(const Map&) const = default;
};
