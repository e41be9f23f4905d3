#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "progress/Map.h"

// Progress over every shipped map and level.
class WorldMap {
  public:
    // By map id 1 to 6; it bounds the number of maps at six.
    static constexpr std::array<const char*, 6> MapNames = {"Electrical",   "Reactor",  "Upper Engine",
                                                            "Lower Engine", "Security", "Med Bay"};
    static constexpr int MaxMapCount = static_cast<int>(MapNames.size());
    // The table's name for the map, or an empty name for an id outside it.
    static std::string MapName(int32_t mapID);

    std::vector<Map> maps;

    // Adds a locked level, first making its map (locked, named) when there is none. Does not check
    // whether the level is there already.
    void AddMapLevel(int32_t mapID, int32_t levelID);
    // Unlocks the first map, which unlocks its first level.
    void Init();
    // The first map with that id, or nullptr; valid until maps are added.
    Map* GetMap(int32_t mapID);
    const Map* GetMap(int32_t mapID) const;
    bool ExistMapLevel(int32_t mapID, int32_t mapLevelID) const;
    // Stars of the unlocked levels of the unlocked maps.
    int GetAllAchievedStars() const;

    bool operator==(const WorldMap&) const = default;
};
