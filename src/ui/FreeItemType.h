#pragma once
#include <cstdint>

// A booster, for the store to offer first and the free-items pop-up to give; None: no booster.
enum class FreeItemType : int32_t { RewindItem = 0, HintItem = 1, ReloadItem = 2, None = 3 };
