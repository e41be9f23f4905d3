#include "core/rules/StarsTimeBarRules.h"

#include <algorithm>

namespace StarsTimeBarRules {
namespace {
// The bar share is 1 - t / 180 in floats; at t = 144 s it comes out a hair below 0.2. Allowing that
// much keeps the stars at the whole-second boundaries 36, 90 and 144 s; one frame of play moves
// the share by about 1e-4, far more.
constexpr float Tolerance = 1e-6f;

bool Reached(float value, float threshold) {
    return value >= threshold - Tolerance;
}
}  // namespace

float AdvanceGameTime(float gameTime, float deltaTime, bool isPlaying, bool hasPickedATile) {
    if (!isPlaying || !hasPickedATile) return gameTime;
    return std::clamp(gameTime + deltaTime, 0.0f, StarsTimeBarSettings::limitedTimeThresholdValue);
}

float GameTimeAfterWinTilesCombo(float gameTime) {
    return gameTime - StarsTimeBarSettings::decreasedTimePerWinTilesCombo;
}

float TimeBarValue(float gameTime) {
    return 1.0f - gameTime / StarsTimeBarSettings::limitedTimeThresholdValue;
}

int32_t StarsForTimeBarValue(float timeBarValue) {
    if (Reached(timeBarValue, StarsTimeBarSettings::reachThirdStarThresHoldValue)) return 3;
    if (Reached(timeBarValue, StarsTimeBarSettings::reachSecondStarThresHoldValue)) return 2;
    if (Reached(timeBarValue, StarsTimeBarSettings::reachFirstStarThresHoldValue)) return 1;
    return 0;
}

}  // namespace StarsTimeBarRules
