#pragma once
#include "platform/engine/Enum.h"

// The twenty picture types; the value is the number on the picture minus one.
BM_ENUM(TileType, Tile1, Tile2, Tile3, Tile4, Tile5, Tile6, Tile7, Tile8, Tile9, Tile10, Tile11, Tile12,
        Tile13, Tile14, Tile15, Tile16, Tile17, Tile18, Tile19, Tile20);
