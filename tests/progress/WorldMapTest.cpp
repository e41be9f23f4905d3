/*
 * Follows a world map from the shipped levels to the player's progress in it. A LevelExists
 * predicate is probed into a list of LevelRef, BuildWorldMap turns the list into maps and levels,
 * and AdvanceAfterWin, RecordStars and AddMissingLevels then change that world. Shipped makes
 * predicates from plain counts, so no level data has to exist. Ids start at 1 and vector positions
 * at 0, so maps[0] is map 1 only where the world holds that map first.
 */
#include "progress/WorldMap.h"

#include <gtest/gtest.h>

#include <set>

#include "progress/WorldMapProgress.h"

using WorldMapProgress::LevelRef;

namespace {

// Shipped levels given as the number of levels of each map.
WorldMapProgress::LevelExists Shipped(std::vector<int> levelsPerMap) {
    // Captured by value, because the returned function outlives the parameter.
    return [levelsPerMap](int mapID, int levelID) {
        // The map id is tested before it is used as an index. For {5, 3}, (2, 3) exists, while (2,
        // 4) and (3, 1) do not.
        return mapID >= 1 && mapID <= static_cast<int>(levelsPerMap.size()) && levelID >= 1 &&
               levelID <= levelsPerMap[static_cast<std::size_t>(mapID - 1)];
    };
}

// Looks at the level flags alone, so an unlocked level counts even when its map is locked.
std::set<std::pair<int, int>> UnlockedLevels(const WorldMap& world) {
    std::set<std::pair<int, int>> unlocked;
    for (const Map& map : world.maps)
        for (const MapLevel& level : map.mapLevels)
            if (level.isUnlocked) unlocked.insert({map.id, level.id});
    return unlocked;
}

}  // namespace

TEST(WorldMapTest, ProbeStopsAtTheFirstGapOfAMapAndAtAMapWithoutLevelOne) {
    struct Case {
        const char* name;
        WorldMapProgress::LevelExists exists;
        std::vector<LevelRef> expected;
    };
    // A gap ends its map: with level 3 missing, level 4 is not found. A map 2 without level 1 ends
    // the whole probe, although map 3 claims every level, but an empty map 1 still lets map 2 be
    // found.
    const std::vector<Case> cases = {
        {"two maps", Shipped({3, 2}), {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}}},
        {"nothing shipped", Shipped({}), {}},
        {"gap in a map",
         [](int m, int l) { return m == 1 && (l == 1 || l == 2 || l == 4); },
         {{1, 1}, {1, 2}}},
        {"map 2 lacks level 1",
         [](int m, int l) { return (m == 1 && l == 1) || (m == 2 && l == 2) || m == 3; },
         {{1, 1}}},
        {"map 1 empty, map 2 shipped", Shipped({0, 2}), {{2, 1}, {2, 2}}},
        {"a seventh map has no name and is not probed",
         Shipped({1, 1, 1, 1, 1, 1, 1}),
         {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WorldMapProgress::ProbeShippedLevels(c.exists), c.expected) << c.name;
}

TEST(WorldMapTest, ProbeLooksUpEachLevelOncePlusTwoPerMap) {
    int lookups = 0;
    auto counted = [&, shipped = Shipped({4, 2})](int m, int l) {
        ++lookups;
        return shipped(m, l);
    };
    WorldMapProgress::ProbeShippedLevels(counted);
    // The 4 + 2 shipped levels and two further lookups for each of the two maps make 10.
    EXPECT_EQ(lookups, 6 + 2 * 2);
}

TEST(WorldMapTest, FirstRunWithTwoMapsUnlocksOnlyMapOneLevelOne) {
    auto world = WorldMapProgress::BuildWorldMap(WorldMapProgress::ProbeShippedLevels(Shipped({5, 3})));
    ASSERT_EQ(world->maps.size(), 2u);
    EXPECT_EQ(world->maps[0].name, "Electrical");
    EXPECT_EQ(world->maps[1].name, "Reactor");
    EXPECT_EQ(world->maps[0].mapLevels.size(), 5u);
    EXPECT_EQ(world->maps[1].mapLevels.size(), 3u);
    EXPECT_TRUE(world->maps[0].isUnlocked);
    EXPECT_FALSE(world->maps[1].isUnlocked);
    EXPECT_EQ(UnlockedLevels(*world), (std::set<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(world->GetAllAchievedStars(), 0);
}

TEST(WorldMapTest, WinningAdvancesAndUnlocks) {
    struct Case {
        const char* name;
        LevelRef won;
        LevelRef next;
        std::set<std::pair<int, int>> newlyUnlocked;
        bool mapTwoUnlocked;
    };
    // A win on {1, 3} opens only {1, 4}, though {1, 2} and {1, 3} are locked in a fresh world: the
    // call does not insist that the won level was open. The last level of the last map leads back
    // to {1, 1}, which is open already, so nothing is added.
    const std::vector<Case> cases = {
        {"middle of a map", {1, 3}, {1, 4}, {{1, 4}}, false},
        {"last level of map 1", {1, 5}, {2, 1}, {{2, 1}}, true},
        {"last level of the last map", {2, 3}, {1, 1}, {}, false},
    };
    for (const Case& c : cases) {
        auto world = WorldMapProgress::BuildWorldMap(WorldMapProgress::ProbeShippedLevels(Shipped({5, 3})));
        const auto before = UnlockedLevels(*world);
        EXPECT_EQ(WorldMapProgress::AdvanceAfterWin(*world, c.won), c.next) << c.name;
        auto expected = before;
        expected.insert(c.newlyUnlocked.begin(), c.newlyUnlocked.end());
        EXPECT_EQ(UnlockedLevels(*world), expected) << c.name;
        EXPECT_EQ(world->maps[1].isUnlocked, c.mapTwoUnlocked) << c.name;
    }
}

TEST(WorldMapTest, BestStarsAreKeptAndTotalsNeverFall) {
    // Wins on one level in turn, and the stars it shows after each.
    struct Case {
        std::vector<int> wins;
        int kept;
    };
    // The kept stars are the best so far: wins of 0, 2, 1, 3, 2 leave 0, 2, 2, 3, 3.
    const std::vector<Case> cases{
        {{3, 1}, 3}, {{1, 3}, 3}, {{2, 0}, 2}, {{0, 2, 1, 3, 2}, 3}, {{1}, 1},
    };
    for (const Case& c : cases) {
        auto world = WorldMapProgress::BuildWorldMap(WorldMapProgress::ProbeShippedLevels(Shipped({3})));
        int mapTotal = 0, worldTotal = 0;
        for (int stars : c.wins) {
            // True does not mean that the stars rose; a worse win also returns it.
            EXPECT_TRUE(WorldMapProgress::RecordStars(*world, {1, 1}, stars));
            EXPECT_GE(world->GetMap(1)->GetAllAchievedStars(), mapTotal);
            EXPECT_GE(world->GetAllAchievedStars(), worldTotal);
            mapTotal = world->GetMap(1)->GetAllAchievedStars();
            worldTotal = world->GetAllAchievedStars();
        }
        EXPECT_EQ(world->GetMap(1)->GetMapLevel(1)->achievedStars, c.kept);
        EXPECT_EQ(mapTotal, c.kept);
    }
    auto world = WorldMapProgress::BuildWorldMap(WorldMapProgress::ProbeShippedLevels(Shipped({3})));
    // False for a level the map lacks, then for a map the world lacks.
    EXPECT_FALSE(WorldMapProgress::RecordStars(*world, {1, 9}, 2));
    EXPECT_FALSE(WorldMapProgress::RecordStars(*world, {4, 1}, 2));
}

TEST(WorldMapTest, UpdateAddsLockedLevelsAndMapsThatWinningUnlocks) {
    auto world = WorldMapProgress::BuildWorldMap(WorldMapProgress::ProbeShippedLevels(Shipped({2})));
    EXPECT_EQ(WorldMapProgress::AdvanceAfterWin(*world, {1, 1}), (LevelRef{1, 2}));
    // The update ships two more levels of map 1 and a new map 2.
    const auto shipped = WorldMapProgress::ProbeShippedLevels(Shipped({4, 2}));
    // Adds {1, 3}, {1, 4}, {2, 1} and {2, 2}; the second call finds them present, so repeating the
    // update makes no duplicates.
    EXPECT_EQ(WorldMapProgress::AddMissingLevels(*world, shipped), 4);
    EXPECT_EQ(WorldMapProgress::AddMissingLevels(*world, shipped), 0);
    ASSERT_EQ(world->maps.size(), 2u);
    EXPECT_EQ(world->maps[0].mapLevels.size(), 4u);
    EXPECT_EQ(world->maps[1].name, "Reactor");
    EXPECT_EQ(UnlockedLevels(*world), (std::set<std::pair<int, int>>{{1, 1}, {1, 2}}));
    EXPECT_FALSE(world->maps[1].isUnlocked);

    EXPECT_EQ(WorldMapProgress::AdvanceAfterWin(*world, {1, 2}), (LevelRef{1, 3}));
    EXPECT_TRUE(world->GetMap(1)->GetMapLevel(3)->isUnlocked);
    EXPECT_EQ(WorldMapProgress::AdvanceAfterWin(*world, {1, 4}), (LevelRef{2, 1}));
    EXPECT_TRUE(world->maps[1].isUnlocked);
    EXPECT_TRUE(world->GetMap(2)->GetMapLevel(1)->isUnlocked);
}

TEST(WorldMapTest, StarSumsCountOnlyUnlockedMapsAndLevels) {
    WorldMap world;
    for (int l = 1; l <= 20; ++l) world.AddMapLevel(1, l);
    for (int l = 1; l <= 2; ++l) world.AddMapLevel(2, l);
    world.Init();
    world.maps[0].mapLevels[0].SetAchievedStars(3);
    world.maps[0].mapLevels[1].SetAchievedStars(2);  // locked level
    world.maps[1].mapLevels[0].Unlock();
    world.maps[1].mapLevels[0].SetAchievedStars(3);  // unlocked level of a locked map
    // All 20 levels count at 3 stars each, locked or not.
    EXPECT_EQ(world.maps[0].GetAllStars(), 60);
    EXPECT_EQ(world.maps[0].GetAllAchievedStars(), 3);
    EXPECT_EQ(world.maps[1].GetAllAchievedStars(), 3);
    // The sum over maps skips the locked map 2, so the result is 3 and not 6.
    EXPECT_EQ(world.GetAllAchievedStars(), 3);
}

TEST(WorldMapTest, LookupsAndConstruction) {
    WorldMap world;
    world.Init();
    EXPECT_TRUE(world.maps.empty());
    world.AddMapLevel(3, 1);
    world.AddMapLevel(3, 1);  // no check for a level that is there already
    ASSERT_NE(world.GetMap(3), nullptr);
    EXPECT_EQ(world.GetMap(3)->mapLevels.size(), 2u);
    EXPECT_EQ(world.GetMap(3)->name, "Upper Engine");
    // Lookup goes by id: map 3 is the only entry, and the lower ids are not filled in.
    EXPECT_EQ(world.GetMap(1), nullptr);
    EXPECT_TRUE(world.ExistMapLevel(3, 1));
    EXPECT_FALSE(world.ExistMapLevel(3, 2));
    EXPECT_FALSE(world.ExistMapLevel(2, 1));
    EXPECT_EQ(Map(6).name, "Med Bay");
    // Names exist for the ids 1 to 6, the same bound at which the probe stops.
    EXPECT_EQ(Map(7).name, "");
    EXPECT_EQ(Map().id, -1);
    EXPECT_EQ(WorldMapProgress::LevelPath(1, 12), "Levels/Map-1_Level-12");
}
