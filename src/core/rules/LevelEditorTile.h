#pragma once
#include <cstdint>

#include "platform/engine/Math.h"

// One tile slot of a level file.
struct LevelEditorTile {
    int32_t indexX = 0;
    int32_t indexY = 0;
    // Counted from 1, the lowest layer.
    int32_t layer = 0;

    LevelEditorTile() = default;
    LevelEditorTile(int32_t indexX_, int32_t indexY_, int32_t layer_)
        : indexX(indexX_), indexY(indexY_), layer(layer_) {}

    // Even layers sit half a tile up and right, so that each tile rests across four below it.
    Vector3 BoardPosition() const;

    friend bool operator==(const LevelEditorTile&, const LevelEditorTile&) = default;
};
