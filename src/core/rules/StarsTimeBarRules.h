#pragma once
#include <cstdint>

// The star clock's arithmetic. The counted play time drains a bar from 1 to 0 over
// limitedTimeThresholdValue seconds; the bar's share lights zero to three stars.
struct StarsTimeBarSettings {
    static constexpr float reachFirstStarThresHoldValue = 0.2f;
    static constexpr float reachSecondStarThresHoldValue = 0.5f;
    static constexpr float reachThirdStarThresHoldValue = 0.8f;
    static constexpr float limitedTimeThresholdValue = 180.0f;
    static constexpr float decreasedTimePerWinTilesCombo = 5.0f;
};

namespace StarsTimeBarRules {

// The counted time after a frame: it grows only while playing and once the first tile has been
// picked, and stays within 0 .. limitedTimeThresholdValue.
float AdvanceGameTime(float gameTime, float deltaTime, bool isPlaying, bool hasPickedATile);

// The time after a combo; it may dip below 0 until the next counted frame clamps it.
float GameTimeAfterWinTilesCombo(float gameTime);

// The share of the budget left: 1 at no time counted, 0 at the limit.
float TimeBarValue(float gameTime);

// Stars for a bar share, each threshold counted as reached.
int32_t StarsForTimeBarValue(float timeBarValue);

}  // namespace StarsTimeBarRules
