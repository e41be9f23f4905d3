// The same play through brindlemoor-sim, as outside tests see it: a dealt board, taps and frames,
// and the events of each answer.
#include "SimProcess.h"

using namespace game_test;

namespace {

std::vector<std::string> Events(const JsonValue& state) {
    std::vector<std::string> names;
    for (const JsonValue& e : state.Find("events")->items) names.push_back(e.text);
    return names;
}

}  // namespace

TEST(SimScenarioTest, ATripleAndTheWinComeOnTheirFramesInTheAnswers) {
    SimProcess sim({"--levels", std::string(BRINDLEMOOR_TEST_FIXTURES) + "/game_levels", "--seed", "3"});
    ASSERT_TRUE(sim.ok());
    for (int t = 1; t <= 4; ++t)
        ASSERT_TRUE(sim.Send("set HasCompletedTutorial" + std::to_string(t) + " true"));
    auto state = sim.Send("play 1 2");
    ASSERT_TRUE(state);
    EXPECT_EQ(state->Find("level")->Find("numberOfTiles")->integer, 6);
    EXPECT_EQ(state->Find("gameState")->text, "NotPlaying");
    EXPECT_EQ(state->Find("stars")->integer, 3);
    ASSERT_TRUE(sim.Send("deal Tile1 Tile2 Tile1 Tile2 Tile1 Tile2"));
    // One layer: play starts 1.2 s after loading, the loading frame counted.
    state = sim.Send("frames 70");
    EXPECT_EQ(state->Find("gameState")->text, "NotPlaying");
    state = sim.Send("frames 1");
    EXPECT_EQ(state->Find("gameState")->text, "Playing");

    for (int id : {0, 2}) {
        ASSERT_TRUE(sim.Send("tap " + std::to_string(id)));
        ASSERT_TRUE(sim.Send("wait 0.5"));
    }
    // A tap is two frames; the pick is on the second, the triple vanishes 21 frames later.
    state = sim.Send("tap 4");
    EXPECT_EQ(Events(*state), std::vector<std::string>{"PickATile"});
    EXPECT_EQ(state->Find("stack")->items.size(), 0u);
    EXPECT_EQ(Events(*sim.Send("frames 20")), std::vector<std::string>{});
    EXPECT_EQ(Events(*sim.Send("frames 1")), std::vector<std::string>{"WinTilesCombo"});

    for (int id : {1, 3, 5}) {
        ASSERT_TRUE(sim.Send("tap " + std::to_string(id)));
        ASSERT_TRUE(sim.Send("wait 0.5"));
    }
    state = sim.Send("wait 1");
    // The victory pop-up opens in the frame of the win.
    EXPECT_EQ(Events(*state), (std::vector<std::string>{"CheckGameStatus", "WinLevel", "OpenPopUp"}));
    EXPECT_EQ(state->Find("saved")->Find("CurrentLevelID")->integer, 3);
    EXPECT_EQ(state->Find("saved")->Find("AchievedStarsForChest")->integer, 3);
}

TEST(SimScenarioTest, APoorerReplayKeepsTheLevelsBestStarsAndTheTotals) {
    SimProcess sim({"--levels", std::string(BRINDLEMOOR_TEST_FIXTURES) + "/game_levels", "--seed", "3"});
    ASSERT_TRUE(sim.ok());
    for (int t = 1; t <= 4; ++t)
        ASSERT_TRUE(sim.Send("set HasCompletedTutorial" + std::to_string(t) + " true"));
    // Wins level 1-2 (six tiles, one layer); slow picks let the star clock run down first.
    auto win = [&](double secondsAfterFirstPick) {
        EXPECT_TRUE(sim.Send("play 1 2"));
        EXPECT_TRUE(sim.Send("deal Tile1 Tile2 Tile1 Tile2 Tile1 Tile2"));
        EXPECT_TRUE(sim.Send("wait 1.5"));
        for (int id : {0, 2, 4, 1, 3, 5}) {
            EXPECT_TRUE(sim.Send("tap " + std::to_string(id)));
            EXPECT_TRUE(sim.Send(id == 0 ? "wait " + std::to_string(secondsAfterFirstPick) : "wait 0.5"));
        }
        return sim.Send("wait 1");
    };
    auto levelStars = [](const JsonValue& state) {
        return state.Find("maps")->items[0].Find("levels")->items[1].Find("achievedStars")->integer;
    };
    auto best = win(0.5);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->Find("stars")->integer, 3);
    EXPECT_EQ(levelStars(*best), 3);
    const auto mapStars = best->Find("maps")->items[0].Find("achievedStars")->integer;

    // 120 s of the 180 s clock gone: one star.
    auto poorer = win(120);
    ASSERT_TRUE(poorer);
    EXPECT_EQ(poorer->Find("stars")->integer, 1);
    EXPECT_EQ(levelStars(*poorer), 3) << "a replay never takes earned stars away";
    EXPECT_EQ(poorer->Find("maps")->items[0].Find("achievedStars")->integer, mapStars);
    EXPECT_EQ(poorer->Find("saved")->Find("AchievedStarsForChest")->integer, 4)
        << "the chest counts every win";
}
