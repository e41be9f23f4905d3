#pragma once
#include <cstdint>
#include <vector>

#include "core/rules/TileType.h"
#include "platform/io/Expected.h"

struct TileUtils {
    // All twenty types, Tile1 first.
    static std::vector<TileType> GetAllTileTypes();
    // Shuffles inputTileTypes in place and returns a copy of its first amount entries; an amount
    // outside 0..size fails (the input is then left as it was).
    static Expected<std::vector<TileType>> GetRandomTileTypes(std::vector<TileType>& inputTileTypes,
                                                              int32_t amount);
    // Unchecked.
    static TileType GetTileType(int32_t tileCode) { return static_cast<TileType>(tileCode); }
};
