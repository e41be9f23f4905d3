/*
 * Gathers compile-time names and limits that level loading and play share.
 */
#pragma once
#include <cstdint>
#include <string_view>

// Game-wide constants.
struct GameDefinition {
    static constexpr std::string_view LevelsResourceFolder = "Levels/";
    // LevelFileName in LevelFile.cpp spells this pattern out itself, so both must change together.
    static constexpr std::string_view LevelNameFormat = "Map-{0}_Level-{1}";
    static constexpr std::string_view HomeSceneName = "HomeScene";
    static constexpr std::string_view GameSceneName = "GameScene";
    // Slot columns run from 0 to 8.
    static constexpr int32_t MaxLevelWidth = 9;
    static constexpr int32_t MaxLevelHeight = 11;
    // Kept beside the grid limits; nothing reads it.
    static constexpr int32_t LevelOffsetSize = 11;
    static constexpr int32_t TileStackSize = 7;
    // A level's tile count must be a multiple of this.
    static constexpr int32_t TilesComboSum = 3;
    static constexpr float InternetCheckingDelayTime = 1.0f;
};
