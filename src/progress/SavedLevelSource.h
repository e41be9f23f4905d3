#pragma once
#include "core/LevelSource.h"

// The levels the player reaches through the saved progress: the one chosen on the map, and a win
// stored with all it unlocks.
LevelSource SavedLevelSource();
