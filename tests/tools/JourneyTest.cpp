// A new player's journey through the levels with one purse, and the curve the shipped levels keep.
#include "Journey.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "LevelsCheck.h"
#include "core/rules/DealSolver.h"
#include "core/rules/PlayState.h"
#include "core/rules/RewardRules.h"
#include "core/rules/StarsTimeBarRules.h"
#include "platform/engine/Random.h"
#include "support/TestLevels.h"

namespace fs = std::filesystem;

namespace {
using test_levels::GridLevel;

std::vector<Level> ShippedLevels() {
    const fs::path folder = fs::path(BRINDLEMOOR_TEST_FIXTURES) / ".." / ".." / "assets" / "Levels";
    std::vector<Level> levels;
    for (const auto& file : ListLevelFolder(folder).levelFiles) {
        auto level = ReadLevelFile(file);
        EXPECT_TRUE(level) << file << ": " << level.ErrorMessage();
        if (level) levels.push_back(std::move(level).Value());
    }
    return levels;
}
}  // namespace

TEST(JourneyTest, StarsFollowTheStarClock) {
    struct Case {
        const char* name;
        std::string timeline;
        PlayerModel model;
        int32_t stars;
    };
    auto repeat = [](const std::string& part, int times) {
        std::string whole;
        for (int i = 0; i < times; ++i) whole += part;
        return whole;
    };
    // 1.8 s a pick: a triple every three picks (5.4 s) gains back 5 s, so the clock barely runs.
    const std::vector<Case> cases{
        {"triples all the way", repeat("ppc", 60), PlayerModel::Typical, 3},
        {"no triple in 30 picks at 1.8 s is 54 s: 70 % of the bar", repeat("p", 30), PlayerModel::Typical, 2},
        {"100 picks without a triple run the clock out", repeat("p", 100), PlayerModel::Typical, 0},
        {"revives take no time", repeat("r", 50) + repeat("p", 19), PlayerModel::Typical, 3},
        {"boosters take 4 s each", repeat("b", 8) + repeat("p", 1), PlayerModel::Typical, 3},
        {"ten boosters pass 20 % of the bar", repeat("b", 10), PlayerModel::Typical, 2},
        {"the strong player thinks longer", repeat("p", 15), PlayerModel::Strong, 2},
        {"the careless player is quicker", repeat("p", 15), PlayerModel::Careless, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(StarsForTimeline(c.timeline, c.model), c.stars) << c.name;
}

TEST(JourneyTest, EasyLevelsPayGoldAndTheChestAndTheJourneyRepeats) {
    // One layer: every tile free, every game won at once without a booster, with three stars.
    std::vector<Level> levels;
    for (int l = 1; l <= 4; ++l) {
        Level level = GridLevel(27, 3, 1);
        level.mapID = 2;
        level.levelID = l;
        levels.push_back(level);
    }
    JourneyOptions options;
    options.players = 3;
    const JourneyResult result = RunJourney(levels, options);
    ASSERT_EQ(result.fault, "");
    ASSERT_EQ(result.visits.size(), 3u);
    for (const auto& player : result.visits) {
        ASSERT_EQ(player.size(), 4u);
        int32_t gold = 0;
        for (std::size_t l = 0; l < player.size(); ++l) {
            const LevelVisit& v = player[l];
            EXPECT_TRUE(v.won);
            EXPECT_EQ(v.attempts, 1);
            EXPECT_EQ(v.stars, 3);
            EXPECT_EQ(v.boostersSpent, 0);
            EXPECT_EQ(v.packsBought, 0);
            const int32_t won = v.goldAfter - gold;
            gold = v.goldAfter;
            // A 3-star win pays 11 to 20; the fourth win's 12 stars open the chest (20 to 40 more).
            if (l < 3) {
                EXPECT_GE(won, 11);
                EXPECT_LE(won, 20);
                EXPECT_EQ(v.boostersAfter.Total(), 18);
            } else {
                EXPECT_GE(won, 11 + RewardRules::GiftChestReward.minGold);
                EXPECT_LE(won, 20 + RewardRules::GiftChestReward.maxGold - 1);
                EXPECT_EQ(v.boostersAfter.Total(), 18 + 2) << "the chest gives two boosters of one kind";
            }
        }
    }
    const JourneyResult again = RunJourney(levels, options);
    for (std::size_t p = 0; p < 3; ++p)
        for (std::size_t l = 0; l < 4; ++l)
            EXPECT_EQ(again.visits[p][l].goldAfter, result.visits[p][l].goldAfter)
                << "the same seed, the same journey";
}

TEST(JourneyTest, APlayerOutOfBoostersBuysAPackAndSpendsNoMoreThanTheCapAnAttempt) {
    // Easy levels fill the purse with gold; then tall towers of many types that no player wins
    // without help, so boosters go on every attempt until the purse runs dry.
    std::vector<Level> levels;
    for (int l = 1; l <= 8; ++l) {
        Level level = l <= 5 ? GridLevel(27, 3, 1) : GridLevel(90, 15, 10);
        level.mapID = 3;
        level.levelID = l;
        levels.push_back(level);
    }
    JourneyOptions options;
    options.players = 2;
    options.maxAttempts = 5;
    options.boostersPerAttempt = 2;
    const JourneyResult result = RunJourney(levels, options);
    ASSERT_EQ(result.fault, "");
    int32_t packs = 0;
    for (const auto& player : result.visits) {
        for (const LevelVisit& v : player) {
            EXPECT_LE(v.boostersSpent, 2 * v.attempts);
            EXPECT_GE(v.boostersAfter.rewind, 0);
            EXPECT_GE(v.boostersAfter.hint, 0);
            EXPECT_GE(v.boostersAfter.reload, 0);
            EXPECT_GE(v.goldAfter, 0);
            EXPECT_LE(v.adsWatched, v.attempts * options.revivesPerAttempt + v.attempts)
                << "a revive an attempt, and at most a gift";
            packs += v.packsBought;
        }
        EXPECT_FALSE(player.back().won) << "the towers are out of reach";
    }
    EXPECT_GT(packs, 0) << "out of a booster with the gold for its pack, the player buys it";
}

TEST(JourneyTest, CurveBreachesNameTheLevelAndTheBound) {
    std::vector<Level> levels;
    for (int l : {4, 5, 6}) {
        Level level = GridLevel(27, 3, 1);
        level.mapID = 2;
        level.levelID = l;
        levels.push_back(level);
    }
    Level first = levels[1];
    first.mapID = 1;
    levels.push_back(first);
    auto summary = [](double median, double p90) {
        LevelSummary s;
        s.medianAttempts = median;
        s.p90Attempts = p90;
        return s;
    };
    EXPECT_TRUE(
        CurveBreaches({summary(2, 4), summary(3, 8), summary(1, 2), summary(1, 1)}, levels, {0, 3}).empty());
    const auto breaches =
        CurveBreaches({summary(3, 9), summary(1, 2), summary(2, 2), summary(1, 1)}, levels, {4});
    ASSERT_EQ(breaches.size(), 5u);
    EXPECT_EQ(breaches[0], "2-4: takes 3 median attempts, more than 2");
    EXPECT_EQ(breaches[1], "2-4: 90th percentile of 9 attempts, more than 8");
    EXPECT_EQ(breaches[2], "2-5: a hard level takes 1 median attempts, not 2 to 4");
    EXPECT_EQ(breaches[3], "2-6: a rest level takes 2 median attempts, not 1");
    EXPECT_NE(breaches[4].find("purse"), std::string::npos);
    EXPECT_TRUE(
        CurveBreaches({summary(1, 1), summary(5, 8), summary(1, 1), summary(1, 1)}, levels, {})[0].find(
            "not 2 to 4") != std::string::npos);
}

TEST(JourneyTest, ShippedLevelsKeepTheCurveOnAShortJourney) {
    // A few typical players, so it runs in seconds; the bounds are the curve's, pooled where a
    // handful of players cannot give a median of their own.
    const std::vector<Level> levels = ShippedLevels();
    ASSERT_GE(levels.size(), 100u);
    JourneyOptions options;
    options.model = PlayerModel::Typical;
    options.players = 2;
    options.maxAttempts = 12;
    const JourneyResult result = RunJourney(levels, options);
    ASSERT_EQ(result.fault, "");

    // Per class of level: visits, visits won at the first attempt, visits past 2, 4 and 8 attempts
    // (a player still stuck after 12 counts past all of them).
    struct Tally {
        int visits = 0, first = 0, past2 = 0, past4 = 0, past8 = 0;
    };
    std::map<std::string, Tally> tallies;
    for (std::size_t l = 0; l < levels.size(); ++l) {
        const Level& level = levels[l];
        const std::string kind = IsHardLevel(level.mapID, level.levelID) ? "hard"
                                 : IsRestLevel(level.mapID, level.levelID)
                                     ? "rest"
                                     : "ordinary map " + std::to_string(level.mapID);
        for (const auto& player : result.visits) {
            const LevelVisit& v = player[l];
            Tally& t = tallies[kind];
            ++t.visits;
            t.first += v.attempts == 1;
            t.past2 += v.attempts > 2;
            t.past4 += v.attempts > 4;
            t.past8 += v.attempts > 8;
        }
    }
    for (const auto& [kind, t] : tallies) {
        ASSERT_GT(t.visits, 0);
        const double n = t.visits;
        if (kind == "hard") {
            EXPECT_LE(t.first / n, 0.5) << "hard levels take a median of 2 attempts or more";
            EXPECT_LE(t.past4 / n, 0.5) << "hard levels take a median of 4 attempts or fewer";
        } else if (kind == "rest") {
            EXPECT_GE(t.first / n, 0.5) << "a rest level is won at the first attempt";
        } else {
            EXPECT_LE(t.past2 / n, 0.5) << kind << ": ordinary levels take a median of 2 attempts or fewer";
        }
        EXPECT_LE(t.past8 / n, 0.1) << kind << ": a 90th percentile beyond 8 attempts";
    }
    for (int32_t run : LongestEmptyPurseRuns(result)) EXPECT_LE(run, 3) << "the purse empty for too long";
}

TEST(JourneyTest, EveryShippedLevelDealsOnlyBoardsProvedWinnable) {
    // The game keeps a draw only when the solver proves it within the game's own budget, and the
    // solver is deterministic, so a board it hands out must prove again within that budget. A level
    // whose draws are mostly lost runs out of redraws and hands out a board nobody can clear.
    const std::vector<Level> levels = ShippedLevels();
    ASSERT_GE(levels.size(), 100u);
    for (const Level& level : levels) {
        // The hard levels pile deepest, where most draws are lost: more deals there.
        const int deals = IsHardLevel(level.mapID, level.levelID) ? 10 : 3;
        for (int seed = 1; seed <= deals; ++seed) {
            Random::InitState(seed * 7919 + level.mapID * 100 + level.levelID);
            auto tiles = level.GetTiles(TutorialType::None);
            ASSERT_TRUE(tiles) << level.mapID << "-" << level.levelID << ": " << tiles.ErrorMessage();
            std::vector<TileType> types;
            for (const auto& tile : tiles.Value()) types.push_back(tile->TileType());
            const auto solved = DealSolver::Solve(PlayRules::LatticeOf(level.levelEditorTiles), types,
                                                  level.numberOfLayers, DealSolver::DealBudget);
            EXPECT_EQ(solved.verdict, DealSolver::Verdict::Winnable)
                << level.mapID << "-" << level.levelID << " seed " << seed
                << ": the dealt board is not proved winnable";
        }
    }
}
