#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "core/rules/TileType.h"
#include "platform/engine/Math.h"

// The board's rules as functions over plain tile records. The board component keeps one
// BoardTile per tile view, in its board order (the level's slot order at build time, picked tiles
// taken out, re-inserted tiles appended), copies in the view's type, layer and CurrentPosition,
// calls the rule, and copies isPickable (which the play's cover rule decides, see PlayRules::Covers)
// or sortingOrder back to the view. Every function keeps the
// order of the span and touches only the fields it names.
struct BoardTile {
    TileType type = TileType::Tile1;
    int32_t layer = 1;
    Vector3 position;
    bool isPickable = true;
    int32_t sortingOrder = 0;
};

namespace BoardRules {

// The full drawing order, given once per build: by layer ascending, then x ascending, then y
// descending, ties in board order; sortingOrder = 10, 11, ... Returns the next free order.
int32_t SetTileSortingLayers(std::span<BoardTile> tiles);

// Raises the pickable tiles above everything drawn so far: by x ascending, then y descending,
// ties in board order, sortingOrder = nextOrder, nextOrder + 1, ... Returns the next free order.
int32_t SetEnabledTileSortingLayers(std::span<BoardTile> tiles, int32_t nextOrder);

// Puts a list of types in a random order (the game's list shuffle, Extension::Shuffle).
using TypeShuffle = std::function<void(std::vector<TileType>&)>;

// The reload booster: the types of the tiles, shuffled, dealt back in board order. Positions,
// layers and pickability stay; so does the count of every type.
void Reload(std::span<BoardTile> tiles, const TypeShuffle& shuffle);

}  // namespace BoardRules
