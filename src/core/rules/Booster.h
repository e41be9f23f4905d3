#pragma once
#include "platform/engine/Enum.h"

// The three boosters, in the order of their buttons.
BM_ENUM(Booster, Rewind, Hint, Reload);
