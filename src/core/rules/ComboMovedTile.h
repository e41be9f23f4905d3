#pragma once
#include <cstdint>

#include "platform/engine/Math.h"

// A tile that slides left after a combo, and the world point it slides to. The stack rules name
// tiles by the id their owner gave them (see TileStackRules.h).
struct ComboMovedTile {
    int32_t movedTileGUI = 0;
    Vector3 moveToPosition;

    friend bool operator==(const ComboMovedTile&, const ComboMovedTile&) = default;
};
