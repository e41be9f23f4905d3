#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// Game-wide constants.
struct GameDefinition {
    static constexpr std::string_view LevelsResourceFolder = "Levels/";
    static constexpr std::string_view LevelNameFormat = "Map-{0}_Level-{1}";
    static constexpr std::string_view HomeSceneName = "HomeScene";
    static constexpr std::string_view GameSceneName = "GameScene";
    static constexpr int32_t MaxLevelWidth = 9;
    static constexpr int32_t MaxLevelHeight = 11;
    // Bounds that no real level comes near, so that any level file is answered quickly: as many
    // layers as the grid has cells, as many slots as the grid holds on those layers, and a file
    // size that leaves room for that many slots however the file is laid out.
    static constexpr int32_t MaxLevelLayers = MaxLevelWidth * MaxLevelHeight;
    static constexpr int32_t MaxLevelSlotsPerLayer = MaxLevelWidth * MaxLevelHeight;
    static constexpr std::size_t MaxLevelFileSize = std::size_t{1} << 20;
    // Kept beside the grid limits; nothing reads it.
    static constexpr int32_t LevelOffsetSize = 11;
    static constexpr int32_t TileStackSize = 7;
    static constexpr int32_t TilesComboSum = 3;
    static constexpr float InternetCheckingDelayTime = 1.0f;
};
