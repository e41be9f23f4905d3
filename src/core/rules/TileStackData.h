#pragma once
#include "platform/engine/Math.h"

// Where a tile about to enter the stack will stand: the slot and its world position.
struct TileStackData {
    int inStackTilePositionIndex = 0;
    Vector3 inStackTilePosition;

    // Slot 0 at the world origin: the answer for a full stack.
    static const TileStackData Default;

    friend bool operator==(const TileStackData&, const TileStackData&) = default;
};

inline const TileStackData TileStackData::Default{};
