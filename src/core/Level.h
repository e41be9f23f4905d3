#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Tile.h"
#include "core/rules/LevelEditorTile.h"
#include "core/rules/TutorialType.h"
#include "platform/io/Expected.h"

// The definition of one level, as its level file gives it. A key missing from the file leaves the
// default below.
struct Level {
    int32_t width = 1;
    int32_t height = 1;
    int32_t mapID = 1;
    int32_t levelID = 1;
    int32_t numberOfItemTypes = 1;
    int32_t numberOfLayers = 1;
    int32_t numberOfTiles = 3;
    std::vector<LevelEditorTile> levelEditorTiles;

    // A drawn deal that the solver does not prove winnable is drawn again, up to this many draws in
    // all and this many searched positions over all of them, so the level start stays quick.
    static constexpr int32_t MaxDealDraws = 32;
    static constexpr int32_t DealSearchBudget = 100000;
    // The search's cover graph grows with the square of the tiles: boards beyond this (twice the
    // largest shipped level) keep their first draw unsearched, so an oversized level file cannot
    // stall the level start.
    static constexpr int32_t MaxSolvedTiles = 700;

    // Deals the tiles of one play, in slot order: every type in whole triples, spread at random,
    // winnable with perfect play whenever a draw within the bounds above is.
    // For Normal and Special the tiles are TutorialTiles; Special also sets up the lesson of
    // tutorial 1. A level that breaks the level-file rules gives an error and no tiles.
    Expected<std::vector<std::unique_ptr<Tile>>> GetTiles(TutorialType tutorialType) const;

    // One draw of the deal, unsolved: the types in slot order. For a level within the level-file
    // rules.
    Expected<std::vector<TileType>> DrawTypes() const;
};
