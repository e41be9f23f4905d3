/*
 * Looks up a tile type's picture by its number, giving null for a number outside the table.
 */
#include "board_view/TileSpriteChanger.h"

SpritePtr TileSpriteChanger::GetTileSprite(TileType tileType) const {
    const auto index = static_cast<std::size_t>(tileType);
    return index < _tileSprites.size() ? _tileSprites[index] : nullptr;
}
