/*
 * Fixes at compile time the size, base sorting layer and tints that tiles share.
 */
#pragma once
#include <string_view>

#include "platform/engine/Math.h"

// Constants of the tiles on the board.
struct TileDefinition {
    static constexpr std::string_view LayerMaskName = "Tile";
    static constexpr float TileSize = 1.2f;
    // Half of TileSize, written out separately, so change both together.
    static constexpr float TileHalfSize = 0.6f;
    static constexpr int InitialSortingLayer = 10;
    static constexpr Color DisabledColor{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr Color EnabledColor{1.0f, 1.0f, 1.0f, 1.0f};
};
