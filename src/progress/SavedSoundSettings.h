#pragma once
#include <memory>

#include "framework/SoundSettings.h"

// The sound switches as the saved record keeps them.
std::unique_ptr<SoundSettings> SavedSoundSettings();
