#pragma once
#include <cstdint>

// One level of a map: whether the player may play it and the best stars it was won with.
class MapLevel {
  public:
    int32_t id = -1;
    bool isUnlocked = false;
    int32_t achievedStars = 0;

    MapLevel() = default;
    explicit MapLevel(int32_t levelID) : id(levelID) {}

    void Unlock() { isUnlocked = true; }
    void SetAchievedStars(int32_t stars) { achievedStars = stars; }

    bool operator==(const MapLevel&) const = default;
};
