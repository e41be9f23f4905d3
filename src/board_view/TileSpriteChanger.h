#pragma once
#include <array>

#include "core/rules/TileType.h"
#include "framework/Singleton.h"
#include "platform/gfx/Sprite.h"

// The picture of each tile type, for the scene.
class TileSpriteChanger : public Singleton<TileSpriteChanger> {
  public:
    std::array<SpritePtr, EnumTraits<TileType>::count> _tileSprites;

    SpritePtr GetTileSprite(TileType tileType) const;
};
