/*
 * Pins how a SavedData record's setters and its save actions work together. A set stores the value
 * and then runs the registered actions, so the tests register lambdas that count runs or copy
 * fields out. Open batches hold those runs back until the outermost one ends, and then save only
 * if something changed. HasSkippedAds differs from the other fields: once true, it ignores further
 * sets.
 */
#include "progress/SavedData.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "RecordTestSupport.h"

namespace {

struct Setter {
    const char* name;
    // Reads and writes the same field, so the value never changes and a save can only come from
    // the set itself.
    std::function<void(SavedData&)> setToCurrent;
};

// Each setter called with the value the field already holds.
const std::vector<Setter>& AllSetters() {
    static const std::vector<Setter> setters = {
        {"WorldMap", [](SavedData& d) { d.SetWorldMap(d.WorldMap()); }},
        {"CurrentMapID", [](SavedData& d) { d.SetCurrentMapID(d.CurrentMapID()); }},
        {"AchievedStarsForChest",
         [](SavedData& d) { d.SetAchievedStarsForChest(d.AchievedStarsForChest()); }},
        {"CurrentLevelID", [](SavedData& d) { d.SetCurrentLevelID(d.CurrentLevelID()); }},
        {"SkinIndex", [](SavedData& d) { d.SetSkinIndex(d.SkinIndex()); }},
        {"ThemeIndex", [](SavedData& d) { d.SetThemeIndex(d.ThemeIndex()); }},
        {"Gold", [](SavedData& d) { d.SetGold(d.Gold()); }},
        {"RewindTurns", [](SavedData& d) { d.SetRewindTurns(d.RewindTurns()); }},
        {"HintTurns", [](SavedData& d) { d.SetHintTurns(d.HintTurns()); }},
        {"ReloadTurns", [](SavedData& d) { d.SetReloadTurns(d.ReloadTurns()); }},
        {"SoundBGMOn", [](SavedData& d) { d.SetSoundBGMOn(d.SoundBGMOn()); }},
        {"SoundSFXOn", [](SavedData& d) { d.SetSoundSFXOn(d.SoundSFXOn()); }},
        {"HasSkippedAds", [](SavedData& d) { d.SetHasSkippedAds(d.HasSkippedAds()); }},
        {"HasCompletedTutorial1",
         [](SavedData& d) { d.SetHasCompletedTutorial1(d.HasCompletedTutorial1()); }},
        {"HasCompletedTutorial2",
         [](SavedData& d) { d.SetHasCompletedTutorial2(d.HasCompletedTutorial2()); }},
        {"HasCompletedTutorial3",
         [](SavedData& d) { d.SetHasCompletedTutorial3(d.HasCompletedTutorial3()); }},
        {"HasCompletedTutorial4",
         [](SavedData& d) { d.SetHasCompletedTutorial4(d.HasCompletedTutorial4()); }},
    };
    return setters;
}

}  // namespace

TEST(SavedDataTest, DefaultHoldsTheFirstRunValuesAndParameterlessHoldsZero) {
    ExpectFirstRunValues(*SavedData::Default());
    // The XML reader leaves missing elements at these values, so they must not be the defaults:
    // Default() gives 6 rewind turns, here there are 0.
    SavedData zero;
    EXPECT_EQ(zero.WorldMap(), nullptr);
    EXPECT_EQ(zero.CurrentMapID(), 0);
    EXPECT_EQ(zero.RewindTurns(), 0);
    EXPECT_FALSE(zero.SoundBGMOn());
    EXPECT_FALSE(zero.SoundSFXOn());
}

TEST(SavedDataTest, EverySetterSavesOnceEvenWithTheSameValue) {
    // The number must follow the table: a row lost by mistake would otherwise leave its setter
    // untested without a failure.
    ASSERT_EQ(AllSetters().size(), 17u);
    for (const Setter& setter : AllSetters()) {
        // Save actions append, so a record shared between rounds would also run the lambdas of
        // earlier rounds, whose captured counter no longer exists. The fresh record also has
        // HasSkippedAds at false, without which that row would count 0 saves.
        auto data = SavedData::Default();
        int saves = 0;
        data->SetSaveAction([&] { ++saves; });
        setter.setToCurrent(*data);
        EXPECT_EQ(saves, 1) << setter.name;
    }
}

TEST(SavedDataTest, SaveRunsAfterTheValueIsStored) {
    auto data = SavedData::Default();
    // Starts at a value the test never sets, so an action that did not run, or ran before the
    // store, cannot show 250.
    int seenGold = -1;
    data->SetSaveAction([&] { seenGold = data->Gold(); });
    data->SetGold(250);
    EXPECT_EQ(seenGold, 250);
}

TEST(SavedDataTest, SettersWithoutSaveActionsSaveNothingAndSaveActionsAppend) {
    auto data = SavedData::Default();
    data->SetGold(5);
    std::vector<int> runs;
    data->SetSaveAction([&] { runs.push_back(1); });
    data->SetSaveAction([&] { runs.push_back(2); });
    // One set runs both actions, in the order they were registered.
    data->SetHintTurns(0);
    EXPECT_EQ(runs, (std::vector<int>{1, 2}));
    EXPECT_EQ(data->HintTurns(), 0);
}

TEST(SavedDataTest, HasSkippedAdsStaysTrueOnceSet) {
    auto data = SavedData::Default();
    int saves = 0;
    data->SetSaveAction([&] { ++saves; });
    // False over false still saves; the setter refuses only while the flag is true.
    data->SetHasSkippedAds(false);
    EXPECT_EQ(saves, 1);
    data->SetHasSkippedAds(true);
    EXPECT_TRUE(data->HasSkippedAds());
    EXPECT_EQ(saves, 2);
    // Both calls are ignored: the false does not clear the flag and the true stores nothing new.
    data->SetHasSkippedAds(false);
    data->SetHasSkippedAds(true);
    EXPECT_TRUE(data->HasSkippedAds());
    EXPECT_EQ(saves, 2) << "a set while the flag is true must not save";
}

TEST(SavedDataTest, ABatchSavesOnceAtItsEndWithEveryValueAndNestedBatchesJoinTheOuterOne) {
    auto data = SavedData::Default();
    std::vector<std::tuple<int, int, bool>> saves;  // gold, hints, no ads, as each save sees them
    data->SetSaveAction([&] { saves.emplace_back(data->Gold(), data->HintTurns(), data->HasSkippedAds()); });
    {
        // The batch lasts until its scope closes, so the braces decide when the save happens.
        SavedData::Batch purchase(*data);
        data->SetGold(500);
        {
            SavedData::Batch inner(*data);
            data->SetHintTurns(9);
        }
        EXPECT_TRUE(saves.empty()) << "an inner batch must not store half of the outer one";
        data->SetHasSkippedAds(true);
        EXPECT_EQ(data->Gold(), 500) << "the values change at once; only the write waits";
        EXPECT_TRUE(data->InBatch());
    }
    EXPECT_FALSE(data->InBatch());
    EXPECT_EQ(saves, (std::vector<std::tuple<int, int, bool>>{{500, 9, true}}));

    // Nothing changed (the flag ignores every set once true): nothing to store.
    {
        SavedData::Batch nothing(*data);
        data->SetHasSkippedAds(false);
    }
    EXPECT_EQ(saves.size(), 1u);
    // After a batch, every setter saves at once again.
    data->SetGold(1);
    EXPECT_EQ(saves.size(), 2u);
}
