/*
 * Shared helpers for the record tests: one reads a saved-game fixture from disk, the others check
 * a SavedData property by property. A property added to the record has to be added to both checks,
 * or these tests will not notice when it is lost.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "progress/SavedData.h"
#include "support/TempFolder.h"

// BRINDLEMOOR_TEST_FIXTURES has to be defined by the build as the path of the fixtures folder.
inline std::string SaveFixture(const std::string& name) {
    return ReadFile(std::filesystem::path(BRINDLEMOOR_TEST_FIXTURES) / "saves" / name);
}

// Every stored property and the whole world map.
inline void ExpectSameValues(const SavedData& a, const SavedData& b) {
    // Either both records have a world map or neither has, so b can be dereferenced below. A
    // failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_EQ(a.WorldMap() == nullptr, b.WorldMap() == nullptr);
    if (a.WorldMap()) {
        EXPECT_EQ(*a.WorldMap(), *b.WorldMap());
    }
    EXPECT_EQ(a.CurrentMapID(), b.CurrentMapID());
    EXPECT_EQ(a.AchievedStarsForChest(), b.AchievedStarsForChest());
    EXPECT_EQ(a.CurrentLevelID(), b.CurrentLevelID());
    EXPECT_EQ(a.SkinIndex(), b.SkinIndex());
    EXPECT_EQ(a.ThemeIndex(), b.ThemeIndex());
    EXPECT_EQ(a.Gold(), b.Gold());
    EXPECT_EQ(a.RewindTurns(), b.RewindTurns());
    EXPECT_EQ(a.HintTurns(), b.HintTurns());
    EXPECT_EQ(a.ReloadTurns(), b.ReloadTurns());
    EXPECT_EQ(a.SoundBGMOn(), b.SoundBGMOn());
    EXPECT_EQ(a.SoundSFXOn(), b.SoundSFXOn());
    EXPECT_EQ(a.HasSkippedAds(), b.HasSkippedAds());
    EXPECT_EQ(a.HasCompletedTutorial1(), b.HasCompletedTutorial1());
    EXPECT_EQ(a.HasCompletedTutorial2(), b.HasCompletedTutorial2());
    EXPECT_EQ(a.HasCompletedTutorial3(), b.HasCompletedTutorial3());
    EXPECT_EQ(a.HasCompletedTutorial4(), b.HasCompletedTutorial4());
}

// Several first-run values are not zero: 6 turns of each kind and both sounds on. That tells a
// fresh record from one loaded with elements missing, which come out as 0 or false.
inline void ExpectFirstRunValues(const SavedData& data) {
    EXPECT_EQ(data.WorldMap(), nullptr);
    EXPECT_EQ(data.CurrentMapID(), 1);
    EXPECT_EQ(data.CurrentLevelID(), 1);
    EXPECT_EQ(data.AchievedStarsForChest(), 0);
    EXPECT_EQ(data.SkinIndex(), 0);
    EXPECT_EQ(data.ThemeIndex(), 0);
    EXPECT_EQ(data.Gold(), 0);
    EXPECT_EQ(data.RewindTurns(), 6);
    EXPECT_EQ(data.HintTurns(), 6);
    EXPECT_EQ(data.ReloadTurns(), 6);
    EXPECT_TRUE(data.SoundBGMOn());
    EXPECT_TRUE(data.SoundSFXOn());
    EXPECT_FALSE(data.HasSkippedAds());
    EXPECT_FALSE(data.HasCompletedTutorial1());
    EXPECT_FALSE(data.HasCompletedTutorial2());
    EXPECT_FALSE(data.HasCompletedTutorial3());
    EXPECT_FALSE(data.HasCompletedTutorial4());
}
