/*
 * Checks how GameProgress builds and extends the world map, records wins, chooses and parses level
 * files and gates the tutorials. Fixture replaces the level resources with an in-memory map of
 * paths and logs a tuple at every save, so a test can assert both the resulting state and how
 * often it was stored. Tests that win levels call InitializeWorldMapData first, so that the record
 * has a world map to write stars into.
 */
#include "progress/GameProgress.h"

#include <gtest/gtest.h>

#include <limits>

#include <map>
#include <set>
#include <tuple>

#include "RecordTestSupport.h"

namespace {

using LevelRef = WorldMapProgress::LevelRef;

// Level resources by path, and a record that logs what every save would store.
struct Fixture {
    // The keys are what LevelPath returns. std::less<> lets find take the callbacks' string_view
    // directly, without building a string.
    std::map<std::string, std::string, std::less<>> files;
    // A path listed here still passes the existence check but fails to be read, which separates an
    // unreadable file from a missing one.
    std::set<std::string, std::less<>> unreadable;
    std::unique_ptr<SavedData> data = SavedData::Default();
    // (chest stars, map, level) at every save.
    std::vector<std::tuple<int, int, int>> saves;

    // levelsPerMap[m] is the level count of map m + 1, as IDs start at 1: {5, 3} creates 1-1 to
    // 1-5 and 2-1 to 2-3.
    explicit Fixture(std::vector<int> levelsPerMap) {
        for (std::size_t m = 0; m < levelsPerMap.size(); ++m)
            for (int l = 1; l <= levelsPerMap[m]; ++l)
                files[WorldMapProgress::LevelPath(static_cast<int>(m) + 1, l)] = "{}";
        // The action captures this, so a Fixture must not be moved once it is built.
        data->SetSaveAction([this] {
            saves.emplace_back(data->AchievedStarsForChest(), data->CurrentMapID(), data->CurrentLevelID());
        });
    }

    // The callbacks point into the fixture and the progress works on its record, so the fixture
    // must outlive the result. Calling Make again gives a new GameProgress over the same record,
    // as after a restart.
    GameProgress Make() {
        return GameProgress(
            *data, [this](std::string_view path) { return files.find(path) != files.end(); },
            [this](std::string_view path) -> Expected<std::string> {
                // Tested before the lookup, because an unreadable path is normally present in
                // files as well.
                if (unreadable.count(path) != 0) return MakeError("permission denied");
                auto it = files.find(path);
                if (it == files.end()) return MakeError("no such file");
                return it->second;
            });
    }

    // Dereferences without a check, so the world map, the map and the level must all exist.
    const MapLevel& Level(int m, int l) { return *data->WorldMap()->GetMap(m)->GetMapLevel(l); }
};

}  // namespace

TEST(GameProgressTest, FirstRunBuildsTheWorldMapAndSavesIt) {
    Fixture f({5, 3});
    GameProgress progress = f.Make();
    progress.InitializeWorldMapData();
    ASSERT_TRUE(f.data->WorldMap());
    // The whole map is built before it is stored: eight levels cost one save, not eight.
    EXPECT_EQ(f.saves.size(), 1u);
    const WorldMap& world = *f.data->WorldMap();
    ASSERT_EQ(world.maps.size(), 2u);
    EXPECT_EQ(world.maps[0].mapLevels.size(), 5u);
    EXPECT_EQ(world.maps[1].mapLevels.size(), 3u);
    // Only map 1 and its first level start open; everything else has to be won.
    EXPECT_TRUE(world.maps[0].isUnlocked);
    EXPECT_TRUE(f.Level(1, 1).isUnlocked);
    EXPECT_FALSE(f.Level(1, 2).isUnlocked);
    EXPECT_FALSE(world.maps[1].isUnlocked);
    EXPECT_EQ(world.GetAllAchievedStars(), 0);
    EXPECT_EQ(progress.CurrentMapID(), 1);
    EXPECT_EQ(progress.CurrentLevelID(), 1);
}

TEST(GameProgressTest, UpdateAddsLockedLevelsWithoutSaving) {
    Fixture f({2});
    // The first, temporary progress builds the map from two levels. The files added afterwards are
    // then met by a second progress whose record already has a world map.
    f.Make().InitializeWorldMapData();
    f.files[WorldMapProgress::LevelPath(1, 3)] = "{}";
    f.files[WorldMapProgress::LevelPath(2, 1)] = "{}";
    f.saves.clear();
    GameProgress progress = f.Make();
    progress.InitializeWorldMapData();
    EXPECT_TRUE(f.saves.empty());
    EXPECT_FALSE(f.Level(1, 3).isUnlocked);
    EXPECT_FALSE(f.data->WorldMap()->GetMap(2)->isUnlocked);
    // Level 2 was the last level when the map was built. Its successor is looked up in the
    // extended map, so the win opens 1-3 and leaves map 2 locked.
    progress.SetLevelID(2);
    progress.CompleteLevel(1);
    EXPECT_TRUE(f.Level(1, 3).isUnlocked) << "winning the previously last level unlocks the new one";
    EXPECT_FALSE(f.data->WorldMap()->GetMap(2)->isUnlocked);
}

TEST(GameProgressTest, CompleteLevelRecordsEverythingAndSavesOnce) {
    Fixture f({5, 3});
    GameProgress progress = f.Make();
    progress.InitializeWorldMapData();
    progress.SetLevelID(3);
    // Cleared only after the level is picked, so what the log holds below comes from CompleteLevel
    // alone.
    f.saves.clear();
    // The chest goes from 0 to 2 stars and the current level from 3 to 4, which gives the tuple
    // {2, 1, 4}.
    progress.CompleteLevel(2);
    // One write, holding the stars, the chest's stars and the next level together.
    EXPECT_EQ(f.saves, (std::vector<std::tuple<int, int, int>>{{2, 1, 4}}));
    EXPECT_EQ(f.Level(1, 3).achievedStars, 2);
    EXPECT_TRUE(f.Level(1, 4).isUnlocked);
    EXPECT_FALSE(f.Level(1, 3).isUnlocked) << "the won level's own lock is not touched";
    EXPECT_EQ(progress.CurrentLevelID(), 4);
    EXPECT_EQ(f.data->CurrentLevelID(), 4);
}

TEST(GameProgressTest, TheChestsStarsStopAtTheLargestCount) {
    Fixture f({5});
    GameProgress progress = f.Make();
    progress.InitializeWorldMapData();
    // One below the limit, so adding 3 would overflow a signed 32-bit count; the sum has to be
    // clamped instead.
    f.data->SetAchievedStarsForChest(std::numeric_limits<int32_t>::max() - 1);
    progress.CompleteLevel(3);
    EXPECT_EQ(f.data->AchievedStarsForChest(), std::numeric_limits<int32_t>::max());
    progress.CompleteLevel(3);
    EXPECT_EQ(f.data->AchievedStarsForChest(), std::numeric_limits<int32_t>::max())
        << "a full counter stays full, so the chest still opens";
}

TEST(GameProgressTest, WinningTheLastLevelOfAMapAndOfTheLastMap) {
    Fixture f({5, 3});
    GameProgress progress = f.Make();
    progress.InitializeWorldMapData();
    // Level 5 is the last of map 1, so the win must carry over to 2-1 and unlock both the map and
    // its first level.
    progress.SetLevelID(5);
    progress.CompleteLevel(3);
    EXPECT_EQ(std::make_pair(progress.CurrentMapID(), progress.CurrentLevelID()), std::make_pair(2, 1));
    EXPECT_TRUE(f.data->WorldMap()->GetMap(2)->isUnlocked);
    EXPECT_TRUE(f.Level(2, 1).isUnlocked);

    progress.SetMapID(2);
    progress.SetLevelID(3);
    // A copy of the whole map, so the comparison below catches any unlock beyond the one expected
    // star change.
    const WorldMap before = *f.data->WorldMap();
    progress.CompleteLevel(1);
    // Nothing follows 2-3, so the current pair wraps round to 1-1.
    EXPECT_EQ(std::make_pair(f.data->CurrentMapID(), f.data->CurrentLevelID()), std::make_pair(1, 1));
    WorldMap expected = before;
    expected.GetMap(2)->GetMapLevel(3)->SetAchievedStars(1);
    EXPECT_EQ(*f.data->WorldMap(), expected) << "nothing new is unlocked";
    // 3 stars from winning 1-5 plus 1 from winning 2-3.
    EXPECT_EQ(f.data->AchievedStarsForChest(), 4);
}

TEST(GameProgressTest, ReplayKeepsBestStarsCountsTheChestAndMovesOnFromTheReplayedLevel) {
    Fixture f({5});
    GameProgress progress = f.Make();
    progress.InitializeWorldMapData();
    // No level is picked inside the loop: each win moves the current level on, so this wins 1-1,
    // 1-2 and 1-3 with 3 stars each.
    for (int l = 1; l <= 3; ++l) progress.CompleteLevel(3);
    EXPECT_EQ(progress.CurrentLevelID(), 4);
    progress.SetLevelID(2);
    progress.CompleteLevel(1);
    EXPECT_EQ(f.Level(1, 3).achievedStars, 3);
    EXPECT_EQ(f.Level(1, 2).achievedStars, 3) << "a poorer replay takes no earned star away";
    // The map adds up best results, 3 + 3 + 3 = 9, while the chest adds up every win, 9 + 1 = 10.
    EXPECT_EQ(f.data->WorldMap()->GetMap(1)->GetAllAchievedStars(), 9);
    EXPECT_EQ(f.data->AchievedStarsForChest(), 10) << "the chest still counts what every win earns";
    // The next level is counted from the replayed one, 2 + 1 = 3, not from the furthest level
    // reached, 4.
    EXPECT_EQ(progress.CurrentLevelID(), 3);
}

TEST(GameProgressTest, LevelFileFallsBackAndStoresThePairItLoads) {
    struct Case {
        const char* name;
        LevelRef current;
        LevelRef loaded;
    };
    // With maps of 5 and 3 levels, 2-9 falls back to the first level of its own map, and 7-2,
    // whose map is missing too, falls back to 1-1.
    const std::vector<Case> cases = {
        {"existing level", {1, 3}, {1, 3}},
        {"level past the end of its map", {2, 9}, {2, 1}},
        {"map that does not exist", {7, 2}, {1, 1}},
    };
    for (const Case& c : cases) {
        Fixture f({5, 3});
        // Only the expected file gets this text, the others hold "{}", so the text shows which
        // file was really read.
        f.files[WorldMapProgress::LevelPath(c.loaded.mapID, c.loaded.levelID)] = "level text";
        f.data->SetCurrentMapID(c.current.mapID);
        f.data->SetCurrentLevelID(c.current.levelID);
        GameProgress progress = f.Make();
        progress.InitializeWorldMapData();
        f.saves.clear();
        auto file = progress.ReadCurrentLevelFile();
        ASSERT_TRUE(file) << c.name << ": " << file.ErrorMessage();
        EXPECT_EQ(file->ref, c.loaded) << c.name;
        EXPECT_EQ(file->text, "level text") << c.name;
        EXPECT_EQ(file->path, WorldMapProgress::LevelPath(c.loaded.mapID, c.loaded.levelID)) << c.name;
        // Dropping 7 characters removes the "Levels/" prefix.
        EXPECT_EQ(file->name, file->path.substr(7)) << c.name;
        EXPECT_TRUE(f.saves.empty()) << c.name << ": reading changes nothing";
        // Reading only reports the pair it found; this call is what stores a fallback pair in the
        // record.
        progress.UseLoadedLevel(file->ref, file->ref);
        EXPECT_EQ((LevelRef{f.data->CurrentMapID(), f.data->CurrentLevelID()}), c.loaded) << c.name;
        EXPECT_EQ((LevelRef{progress.CurrentMapID(), progress.CurrentLevelID()}), c.loaded) << c.name;
        // When the loaded pair is already the current one there is nothing to store, so no save
        // may happen.
        if (c.current == c.loaded) {
            EXPECT_TRUE(f.saves.empty()) << c.name;
        }
    }
}

TEST(GameProgressTest, MissingOrUnreadableLevelFileIsAnErrorAndChangesNothing) {
    // With no levels at all, even the last fallback, 1-1, has no file.
    Fixture none({});
    auto missing = none.Make().ReadCurrentLevelFile();
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.ErrorMessage().find("no level file"), std::string::npos);

    Fixture f({3});
    f.data->SetCurrentLevelID(2);
    // The file exists, so no fallback applies: although 1-1 could be read, the failure on 1-2 is
    // returned with its path and the current level stays.
    f.unreadable.insert(WorldMapProgress::LevelPath(1, 2));
    GameProgress progress = f.Make();
    f.saves.clear();
    auto unreadable = progress.ReadCurrentLevelFile();
    ASSERT_FALSE(unreadable);
    EXPECT_NE(unreadable.ErrorMessage().find("Levels/Map-1_Level-2"), std::string::npos)
        << unreadable.ErrorMessage();
    EXPECT_TRUE(f.saves.empty());
    EXPECT_EQ(f.data->CurrentLevelID(), 2);
}

TEST(GameProgressTest, TutorialsFollowTheLoadedLevelsOwnIds) {
    Fixture f({6});
    GameProgress progress = f.Make();
    EXPECT_FALSE(progress.CanShowTutorial1()) << "no level loaded yet";
    progress.SetLevelID(5);
    // The first pair is the file that was loaded, the second the IDs the level itself carries.
    // They differ on purpose: file 1-5 claiming to be 1-2 must show tutorial 2.
    progress.UseLoadedLevel({1, 5}, {1, 2});
    EXPECT_FALSE(progress.CanShowTutorial1());
    EXPECT_TRUE(progress.CanShowTutorial2());
    EXPECT_FALSE(progress.CanShowTutorial3());
    f.data->SetHasCompletedTutorial2(true);
    EXPECT_FALSE(progress.CanShowTutorial2());
    // The level number alone is not enough, since the tutorials belong to levels 1 to 4 of map 1.
    progress.UseLoadedLevel({1, 5}, {2, 4});
    EXPECT_FALSE(progress.CanShowTutorial4()) << "map 2 has no tutorial";
    progress.UseLoadedLevel({1, 5}, {1, 4});
    EXPECT_TRUE(progress.CanShowTutorial4());

    // Only tutorial 2 is marked as completed at this point; the flags are then set one after
    // another until none is missing.
    EXPECT_FALSE(progress.FinishedAllTutorials());
    f.data->SetHasCompletedTutorial1(true);
    f.data->SetHasCompletedTutorial3(true);
    EXPECT_FALSE(progress.FinishedAllTutorials());
    f.data->SetHasCompletedTutorial4(true);
    EXPECT_TRUE(progress.FinishedAllTutorials());
}

TEST(GameProgressTest, LevelInfoAndSelection) {
    Fixture f({12});
    GameProgress progress = f.Make();
    progress.SetLevelID(12);
    EXPECT_EQ(progress.LevelInfo(), "Level 1 - 12");
    f.saves.clear();
    // The fixture has no map 2, so this also shows that picking a map does not check for its
    // files. It saves once, with the level still at 12.
    progress.SetMapID(2);
    EXPECT_EQ(progress.LevelInfo(), "Level 2 - 12") << "the level stays until it is picked";
    EXPECT_EQ(f.saves, (std::vector<std::tuple<int, int, int>>{{0, 2, 12}}));
}

TEST(GameProgressTest, LoadGameLevelParsesTheFileAndKeepsTheLevel) {
    Fixture f({5, 3});
    f.files[WorldMapProgress::LevelPath(1, 3)] =
        R"({"width": 3, "mapID": 1, "levelID": 3, "numberOfTiles": 3,
            "levelEditorTiles": [{"indexX": 0, "indexY": 0, "layer": 1}, {"indexX": 1, "indexY": 0, "layer": 1},
                                 {"indexX": 2, "indexY": 0, "layer": 1}]})";
    f.files[WorldMapProgress::LevelPath(2, 1)] = R"({"mapID": 2, "levelID": 1})";
    // The bare word oops is not valid JSON, so this file can be read but not parsed.
    f.files[WorldMapProgress::LevelPath(1, 4)] = R"({"mapID": 1, "levelID": oops})";
    f.data->SetCurrentLevelID(3);
    GameProgress progress = f.Make();
    progress.InitializeWorldMapData();
    EXPECT_EQ(progress.CurrentLevel(), nullptr);

    auto level = progress.LoadGameLevel();
    ASSERT_TRUE(level) << level.ErrorMessage();
    EXPECT_EQ(level.Value().width, 3);
    EXPECT_EQ(level.Value().levelEditorTiles.size(), 3u);
    ASSERT_NE(progress.CurrentLevel(), nullptr);
    EXPECT_EQ(progress.CurrentLevel()->levelID, 3);
    // The loaded level carries the IDs 1-3, so loading also switches on its tutorial.
    EXPECT_TRUE(progress.CanShowTutorial3());

    // A file that does not parse: an error naming it, and the record and the kept level stay.
    progress.SetLevelID(4);
    f.saves.clear();
    auto broken = progress.LoadGameLevel();
    ASSERT_FALSE(broken);
    EXPECT_NE(broken.ErrorMessage().find("Map-1_Level-4"), std::string::npos) << broken.ErrorMessage();
    EXPECT_TRUE(f.saves.empty());
    EXPECT_EQ(f.data->CurrentLevelID(), 4);
    EXPECT_EQ(progress.CurrentLevel()->levelID, 3);

    // A pair without a file falls back to the map's first level and stores it.
    progress.SetMapID(2);
    // Map 2 has three levels, so 2-9 has no file.
    progress.SetLevelID(9);
    auto fallback = progress.LoadGameLevel();
    ASSERT_TRUE(fallback) << fallback.ErrorMessage();
    EXPECT_EQ(fallback.Value().mapID, 2);
    EXPECT_EQ((LevelRef{f.data->CurrentMapID(), f.data->CurrentLevelID()}), (LevelRef{2, 1}));
    EXPECT_EQ(progress.LevelInfo(), "Level 2 - 1");
    // Level 1 of map 2 is not level 1 of map 1, so tutorial 1 stays hidden even though it was
    // never completed.
    EXPECT_FALSE(progress.CanShowTutorial1());
}
