/*
 * Scales a slot's indices by the tile size into a board position; z is 0 whatever the layer.
 */
#include "core/rules/LevelEditorTile.h"

#include "core/rules/TileDefinition.h"

Vector3 LevelEditorTile::BoardPosition() const {
    float x = TileDefinition::TileSize * static_cast<float>(indexX);
    float y = TileDefinition::TileSize * static_cast<float>(indexY);
    if (layer % 2 == 0) {
        x += TileDefinition::TileHalfSize;
        y += TileDefinition::TileHalfSize;
    }
    return {x, y, 0.0f};
}
