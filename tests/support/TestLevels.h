#pragma once
// Small level builders shared by the rule tests, the tool tests and the benchmarks.
#include <map>
#include <string>
#include <vector>

#include "core/rules/BoardRules.h"
#include "core/Level.h"

namespace test_levels {

inline Level MakeLevel(std::vector<LevelEditorTile> slots, int itemTypes, int layers) {
    Level level;
    level.width = 9;
    level.height = 11;
    level.numberOfItemTypes = itemTypes;
    level.numberOfLayers = layers;
    level.numberOfTiles = static_cast<int32_t>(slots.size());
    level.levelEditorTiles = std::move(slots);
    return level;
}

// tiles slots spread evenly over the layers, each layer filled row by row from the bottom left of
// a 9 x 11 grid, so upper layers cover lower ones.
inline Level GridLevel(int tiles, int itemTypes, int layers) {
    std::vector<LevelEditorTile> slots;
    for (int layer = 1; layer <= layers; ++layer) {
        const int onLayer = tiles / layers + (layer <= tiles % layers ? 1 : 0);
        for (int i = 0; i < onLayer; ++i) slots.emplace_back(i % 9, i / 9, layer);
    }
    return MakeLevel(std::move(slots), itemTypes, layers);
}

inline std::string LevelJson(const Level& level) {
    std::string text =
        "{\"width\": " + std::to_string(level.width) + ", \"height\": " + std::to_string(level.height) +
        ", \"mapID\": " + std::to_string(level.mapID) + ", \"levelID\": " + std::to_string(level.levelID) +
        ", \"numberOfItemTypes\": " + std::to_string(level.numberOfItemTypes) +
        ", \"numberOfLayers\": " + std::to_string(level.numberOfLayers) +
        ", \"numberOfTiles\": " + std::to_string(level.numberOfTiles) + ", \"levelEditorTiles\": [";
    for (std::size_t i = 0; i < level.levelEditorTiles.size(); ++i) {
        const auto& slot = level.levelEditorTiles[i];
        if (i > 0) text += ", ";
        text += "{\"indexX\": " + std::to_string(slot.indexX) +
                ", \"indexY\": " + std::to_string(slot.indexY) +
                ", \"layer\": " + std::to_string(slot.layer) + "}";
    }
    return text + "]}";
}

// The board the board component would hold right after dealing these tiles.
inline std::vector<BoardTile> BoardOf(const std::vector<std::unique_ptr<Tile>>& tiles) {
    std::vector<BoardTile> board;
    for (const auto& tile : tiles)
        board.push_back({tile->TileType(), tile->Layer(), tile->CurrentPosition(), true, 0});
    return board;
}

template <class Tiles>
std::map<TileType, int> CountTypes(const Tiles& tiles) {
    std::map<TileType, int> counts;
    for (const auto& tile : tiles) {
        if constexpr (requires { tile->TileType(); })
            ++counts[tile->TileType()];
        else
            ++counts[tile.type];
    }
    return counts;
}

}  // namespace test_levels
