/*
 * Writes two minimal level files for tests that need levels small enough to follow by hand.
 */
#pragma once
#include <filesystem>

#include "support/TempFolder.h"

// Map 1 of two tiny one-layer levels: three tiles of one type in a row, and six of two types.
inline void WriteLevels(const std::filesystem::path& dir) {
    // The level's counts must agree with its slots: 3 x 1 cells, three slots, numberOfTiles 3.
    WriteFile(
        dir / "Map-1_Level-1.json",
        R"({"width": 3, "height": 1, "mapID": 1, "levelID": 1, "numberOfItemTypes": 1, "numberOfLayers": 1,
                  "numberOfTiles": 3, "levelEditorTiles": [{"indexX": 0, "indexY": 0, "layer": 1},
                  {"indexX": 1, "indexY": 0, "layer": 1}, {"indexX": 2, "indexY": 0, "layer": 1}]})");
    // This name has no .json ending, unlike the first. Six slots with two types leave room for one
    // triple of each.
    WriteFile(
        dir / "Map-1_Level-2",
        R"({"width": 3, "height": 2, "mapID": 1, "levelID": 2, "numberOfItemTypes": 2, "numberOfLayers": 1,
                  "numberOfTiles": 6, "levelEditorTiles": [{"indexX": 0, "indexY": 0, "layer": 1},
                  {"indexX": 1, "indexY": 0, "layer": 1}, {"indexX": 2, "indexY": 0, "layer": 1},
                  {"indexX": 0, "indexY": 1, "layer": 1}, {"indexX": 1, "indexY": 1, "layer": 1},
                  {"indexX": 2, "indexY": 1, "layer": 1}]})");
}
