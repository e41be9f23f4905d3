#pragma once
#include "platform/engine/Enum.h"

// Only while Playing can tiles be picked and does the star clock run.
BM_ENUM(GameState, Playing, NotPlaying);
