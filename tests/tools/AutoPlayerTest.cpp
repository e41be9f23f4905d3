// The automatic player that rates levels, and the rating built on it.
#include <gtest/gtest.h>

#include "AutoPlayer.h"
#include "LevelsRate.h"
#include "platform/engine/Random.h"
#include "support/TestLevels.h"

namespace {
using test_levels::GridLevel;
using test_levels::MakeLevel;

// One column of tiles on top of each other, one per layer: the only free tile is the top one, so
// the order of picks is forced. types are given from the top down.
struct Tower {
    Level level;
    std::vector<TileType> dealt;
};

Tower MakeTower(const std::vector<int>& typesTopDown) {
    const int layers = static_cast<int>(typesTopDown.size());
    std::vector<LevelEditorTile> slots;
    for (int layer = 1; layer <= layers; ++layer) slots.emplace_back(0, 0, layer);
    Tower tower{MakeLevel(slots, 7, layers), {}};
    for (int layer = 1; layer <= layers; ++layer)
        tower.dealt.push_back(static_cast<TileType>(typesTopDown[static_cast<std::size_t>(layers - layer)]));
    return tower;
}

// Seven types, one of each in turn, three rounds: the seventh pick fills the stack unless a booster
// steps in.
std::vector<int> SevenInTurn() {
    std::vector<int> types;
    for (int round = 0; round < 3; ++round)
        for (int t = 0; t < 7; ++t) types.push_back(t);
    return types;
}

std::vector<TileType> Deal(const Level& level, int seed) {
    Random::InitState(seed);
    auto tiles = level.GetTiles(TutorialType::None);
    EXPECT_TRUE(tiles) << tiles.ErrorMessage();
    std::vector<TileType> types;
    if (tiles)
        for (const auto& tile : tiles.Value()) types.push_back(tile->TileType());
    return types;
}

constexpr BoosterTurns Six{6, 6, 6};

TEST(AutoPlayerTest, ForcedTowersAreWonOrLostAsTheirOrderSays) {
    const Tower easy = MakeTower({0, 0, 0, 1, 1, 1, 2, 2, 2});
    PlayedDeal played = PlayDeal(easy.level, easy.dealt, {});
    EXPECT_TRUE(played.won);
    EXPECT_EQ(played.picks, 9);
    EXPECT_EQ(played.fault, "");

    const Tower hard = MakeTower(SevenInTurn());
    played = PlayDeal(hard.level, hard.dealt, {});
    EXPECT_FALSE(played.won);
    EXPECT_EQ(played.fault, "");
    EXPECT_EQ(played.used, BoosterTurns{});
    EXPECT_EQ(played.picks, 6) << "it stops before the pick that fills the stack";
}

TEST(AutoPlayerTest, BoostersRescueAForcedTowerAndOnlyThoseGivenAreUsed) {
    const Tower tower = MakeTower(SevenInTurn());
    PlayedDeal played = PlayDeal(tower.level, tower.dealt, Six);
    EXPECT_TRUE(played.won);
    EXPECT_EQ(played.fault, "");
    // Six different types in the stack leave no room for a hint: a rewind must make it first.
    EXPECT_GE(played.used.rewind, 1);
    EXPECT_GE(played.used.hint, 1);
    EXPECT_LE(played.used.hint, 6);

    // Hints alone cannot help: the stack is too full for one when the player gets stuck.
    played = PlayDeal(tower.level, tower.dealt, {0, 6, 0});
    EXPECT_FALSE(played.won);
    EXPECT_EQ(played.used, BoosterTurns{});

    // Reloads alone are a gamble, and the only booster spent.
    played = PlayDeal(tower.level, tower.dealt, {0, 0, 6});
    EXPECT_EQ(played.used.rewind, 0);
    EXPECT_EQ(played.used.hint, 0);
    EXPECT_LE(played.used.reload, 6);
    EXPECT_GE(played.used.reload, 1);
}

TEST(AutoPlayerTest, OneLayerIsAlwaysWonWithoutBoosters) {
    const Level flat = GridLevel(60, 20, 1);
    for (int seed = 0; seed < 20; ++seed) {
        const PlayedDeal played = PlayDeal(flat, Deal(flat, seed), Six);
        EXPECT_TRUE(played.won) << "seed " << seed;
        EXPECT_EQ(played.used, BoosterTurns{}) << "seed " << seed;
        EXPECT_EQ(played.picks, 60);
    }
}

// Across many shapes: the player never breaks a rule, boosters never turn a win into a loss (the
// games are the same until the player first gets stuck), and the same deal plays the same way.
TEST(AutoPlayerTest, RandomLevelsKeepTheRulesAndBoostersOnlyHelp) {
    int wins = 0, winsWithBoosters = 0;
    for (int seed = 0; seed < 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random::InitState(seed * 7919 + 3);
        const int layers = Random::Range(1, 9);
        const Level level = GridLevel(3 * Random::Range(3, 8 * layers + 4), Random::Range(3, 21), layers);
        const auto dealt = Deal(level, seed);
        const PlayedDeal plain = PlayDeal(level, dealt, {});
        Random::InitState(seed);
        const PlayedDeal helped = PlayDeal(level, dealt, Six);
        Random::InitState(seed);
        const PlayedDeal again = PlayDeal(level, dealt, Six);
        ASSERT_EQ(plain.fault, "");
        ASSERT_EQ(helped.fault, "");
        EXPECT_EQ(plain.used, BoosterTurns{});
        EXPECT_TRUE(!plain.won || helped.won);
        EXPECT_LE(helped.used.rewind, 6);
        EXPECT_LE(helped.used.hint, 6);
        EXPECT_LE(helped.used.reload, 6);
        EXPECT_EQ(again.won, helped.won);
        EXPECT_EQ(again.picks, helped.picks);
        EXPECT_EQ(again.used, helped.used);
        wins += plain.won;
        winsWithBoosters += helped.won;
    }
    // The shapes range from trivial to hopeless; a player that wins all or none tests nothing.
    EXPECT_GT(wins, 10);
    EXPECT_LT(wins, 60);
    EXPECT_GT(winsWithBoosters, wins);
}

TEST(AutoPlayerTest, StartingBoostersFollowTheLessons) {
    struct Case {
        int mapID, levelID;
        BoosterTurns expected;
    };
    const Case cases[] = {
        {1, 1, {0, 0, 0}}, {1, 2, {6, 0, 0}}, {1, 3, {6, 6, 0}},
        {1, 4, {6, 6, 6}}, {1, 5, {6, 6, 6}}, {3, 1, {6, 6, 6}},
    };
    for (const Case& c : cases) {
        Level level = GridLevel(9, 3, 1);
        level.mapID = c.mapID;
        level.levelID = c.levelID;
        EXPECT_EQ(StartingBoosters(level), c.expected) << c.mapID << "-" << c.levelID;
    }
}

TEST(AutoPlayerTest, RatingsSpanTrivialToHopelessAndRepeatFromTheSeed) {
    Level flat = GridLevel(45, 5, 1);
    flat.mapID = 2;
    LevelRating rating = RateLevel(flat, 30, 1);
    EXPECT_EQ(rating.fault, "");
    EXPECT_EQ(rating.deals, 30);
    EXPECT_EQ(rating.winsWithoutBoosters, 30);
    EXPECT_EQ(rating.winsWithBoosters, 30);
    EXPECT_EQ(rating.boostersUsed.Total(), 0);

    // Sixty tiles of twenty types in one column: the deal decides the order, and nearly every
    // order has seven types open at once.
    std::vector<LevelEditorTile> column;
    for (int layer = 1; layer <= 60; ++layer) column.emplace_back(0, 0, layer);
    Level tower = MakeLevel(column, 20, 60);
    tower.mapID = 2;
    rating = RateLevel(tower, 30, 1);
    EXPECT_EQ(rating.fault, "");
    EXPECT_EQ(rating.winsWithoutBoosters, 0);
    EXPECT_GT(rating.boostersUsed.Total(), 0);

    // A level in between, rated twice with one seed and once with another.
    Level middle = GridLevel(120, 12, 6);
    middle.mapID = 2;
    const LevelRating first = RateLevel(middle, 30, 7), second = RateLevel(middle, 30, 7),
                      other = RateLevel(middle, 30, 8);
    EXPECT_EQ(first.winsWithoutBoosters, second.winsWithoutBoosters);
    EXPECT_EQ(first.winsWithBoosters, second.winsWithBoosters);
    EXPECT_EQ(first.boostersUsed, second.boostersUsed);
    EXPECT_GE(first.winsWithBoosters, first.winsWithoutBoosters);
    EXPECT_GT(first.winsWithoutBoosters, 0);
    EXPECT_LT(first.winsWithoutBoosters, 30);
    EXPECT_TRUE(other.winsWithoutBoosters != first.winsWithoutBoosters ||
                other.boostersUsed != first.boostersUsed)
        << "another seed deals other games";
}

TEST(AutoPlayerTest, ALevelThatBreaksTheRulesIsNotRated) {
    Level level = GridLevel(30, 4, 2);
    level.numberOfTiles = 31;
    const LevelRating rating = RateLevel(level, 5, 1);
    EXPECT_NE(rating.fault, "");
    EXPECT_EQ(rating.deals, 0);
}

}  // namespace
