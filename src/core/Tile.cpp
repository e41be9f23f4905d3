/*
 * Starts a tile at its board place and builds tutorial copies from that place, even if the tile
 * has moved to the stack.
 */
#include "core/Tile.h"

#include "core/TutorialTile.h"

Tile::Tile(int32_t layer_, Vector3 position)
    : layer(layer_), originalPosition(position), _currentPosition(position) {}

std::unique_ptr<TutorialTile> Tile::ToTutorialTile() const {
    auto copy = std::make_unique<TutorialTile>(layer, originalPosition);
    copy->SetTileType(_tileType);
    return copy;
}
