/*
 * Numbers tiles for drawing and deals their types out again. Both numbering rules sort indices
 * rather than records, so the span keeps its order and only sortingOrder is written. The value
 * SetTileSortingLayers returns can go in as nextOrder of SetEnabledTileSortingLayers, which puts
 * the pickable tiles on top.
 */
#include "core/rules/BoardRules.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "core/rules/TileDefinition.h"

namespace BoardRules {
namespace {
// Indices of the tiles in the order that the comparison gives, ties in board order.
template <class Less>
std::vector<std::size_t> StableOrder(std::span<const BoardTile> tiles, const std::vector<std::size_t>& chosen,
                                     Less less) {
    std::vector<std::size_t> order = chosen;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return less(tiles[a], tiles[b]); });
    return order;
}

bool ColumnThenTopDown(const BoardTile& a, const BoardTile& b) {
    if (a.position.x != b.position.x) return a.position.x < b.position.x;
    return a.position.y > b.position.y;
}
}  // namespace

int32_t SetTileSortingLayers(std::span<BoardTile> tiles) {
    std::vector<std::size_t> all(tiles.size());
    std::iota(all.begin(), all.end(), std::size_t{0});
    const auto order = StableOrder(tiles, all, [](const BoardTile& a, const BoardTile& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        return ColumnThenTopDown(a, b);
    });
    // Five tiles get 10 to 14 and the call returns 15.
    int32_t next = TileDefinition::InitialSortingLayer;
    for (std::size_t index : order) tiles[index].sortingOrder = next++;
    return next;
}

int32_t SetEnabledTileSortingLayers(std::span<BoardTile> tiles, int32_t nextOrder) {
    std::vector<std::size_t> pickable;
    for (std::size_t i = 0; i < tiles.size(); ++i)
        if (tiles[i].isPickable) pickable.push_back(i);
    // Raised tiles leave gaps behind: with nextOrder 15, two pickable tiles get 15 and 16, and 17
    // is returned.
    for (std::size_t index : StableOrder(tiles, pickable, ColumnThenTopDown))
        tiles[index].sortingOrder = nextOrder++;
    return nextOrder;
}

void Reload(std::span<BoardTile> tiles, const TypeShuffle& shuffle) {
    std::vector<TileType> types;
    types.reserve(tiles.size());
    for (const auto& tile : tiles) types.push_back(tile.type);
    // The callback must keep the list's length, since the loop below reads one entry per tile.
    shuffle(types);
    for (std::size_t i = 0; i < tiles.size(); ++i) tiles[i].type = types[i];
}

}  // namespace BoardRules
