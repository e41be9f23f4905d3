#include <gtest/gtest.h>

#include "core/rules/StarsTimeBarRules.h"

namespace {
using namespace StarsTimeBarRules;

int StarsAt(float gameTime) {
    return StarsForTimeBarValue(TimeBarValue(gameTime));
}

TEST(StarsTimeBarRulesTest, StarsByCountedTime) {
    const std::pair<float, int> cases[] = {
        {0.0f, 3},   {35.9f, 3},  {36.0f, 3},  {36.05f, 2},  {89.9f, 2},  {90.0f, 2},
        {90.05f, 1}, {143.9f, 1}, {144.0f, 1}, {144.05f, 0}, {179.0f, 0}, {180.0f, 0},
    };
    for (auto [time, stars] : cases) EXPECT_EQ(StarsAt(time), stars) << time << " s";
}

TEST(StarsTimeBarRulesTest, StarsByBarShare) {
    const std::pair<float, int> cases[] = {
        {1.0f, 3}, {0.8f, 3}, {0.79f, 2}, {0.5f, 2}, {0.49f, 1}, {0.2f, 1}, {0.19f, 0}, {0.0f, 0},
    };
    for (auto [share, stars] : cases) EXPECT_EQ(StarsForTimeBarValue(share), stars) << share;
}

TEST(StarsTimeBarRulesTest, BarDrainsOverThreeMinutes) {
    EXPECT_EQ(TimeBarValue(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(TimeBarValue(90.0f), 0.5f);
    EXPECT_EQ(TimeBarValue(180.0f), 0.0f);
}

TEST(StarsTimeBarRulesTest, ClockRunsOnlyWhilePlayingAfterTheFirstPick) {
    EXPECT_EQ(AdvanceGameTime(10.0f, 0.5f, true, true), 10.5f);
    EXPECT_EQ(AdvanceGameTime(10.0f, 0.5f, false, true), 10.0f) << "pop-up open";
    EXPECT_EQ(AdvanceGameTime(0.0f, 0.5f, true, false), 0.0f) << "before the first pick";
    EXPECT_EQ(AdvanceGameTime(179.9f, 0.5f, true, true), 180.0f);
    EXPECT_EQ(AdvanceGameTime(180.0f, 0.5f, true, true), 180.0f);
}

TEST(StarsTimeBarRulesTest, ComboGivesFiveSecondsBackNeverBelowZero) {
    // At 40 s: two stars; the combo brings the clock to 35 s and the third star back.
    EXPECT_EQ(StarsAt(40.0f), 2);
    const float after = GameTimeAfterWinTilesCombo(40.0f);
    EXPECT_EQ(after, 35.0f);
    EXPECT_EQ(StarsAt(after), 3);
    // At 3 s the clock dips below zero until the next counted frame clamps it.
    const float dipped = GameTimeAfterWinTilesCombo(3.0f);
    EXPECT_LT(dipped, 0.0f);
    EXPECT_EQ(AdvanceGameTime(dipped, 1.0f / 60.0f, true, true), 0.0f);
    // A frozen clock keeps the dip.
    EXPECT_EQ(AdvanceGameTime(dipped, 1.0f / 60.0f, false, true), dipped);
}

TEST(StarsTimeBarRulesTest, FramesAddUpToTheStarBoundaries) {
    float time = 0.0f;
    int frames = 0;
    while (StarsAt(time) == 3) time = AdvanceGameTime(time, 1.0f / 60.0f, true, true), ++frames;
    // 36 s at 60 frames a second, give or take the rounding of 2160 float sums.
    EXPECT_NEAR(frames, 36 * 60, 2);
    for (int i = 0; i < 200 * 60; ++i) time = AdvanceGameTime(time, 1.0f / 60.0f, true, true);
    EXPECT_EQ(time, 180.0f);
    EXPECT_EQ(StarsAt(time), 0);
}

}  // namespace
