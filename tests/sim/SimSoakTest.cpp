/*
 * Turns each of three fixed seeds into a random script of 250 commands, with a few tutorial flags
 * set first, and feeds it to one run of brindlemoor-sim. The run must exit with code 0 and print
 * exactly one line per command. The same seed drives the script and the tool, and the failure
 * messages name it, so a failing session can be built again.
 */
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "support/ToolRun.h"

// Random sessions of taps, boosters, raised events, pop-ups and level changes on the shipped
// levels: the simulator answers every line and ends cleanly, whatever the order.
TEST(SimSoakTest, RandomSessionsAnswerEveryLineAndEndCleanly) {
    const char* events[] = {"RewindATile",
                            "UseAHint",
                            "ReloadLevel",
                            "CheckGameStatus",
                            "WinTilesCombo",
                            "LoseLevel",
                            "ReviveLevel",
                            "RestartLevel",
                            "PlayNextLevel",
                            "OpenPopUp",
                            "StartTutorial1",
                            "StartTutorial2",
                            "FinishTutorial1",
                            "PickATileTutorial1",
                            "DisableTilePickability",
                            "EnableTilePickability"};
    const char* buttons[] = {"RewindATile", "UseAHint", "ReloadLevel", "TutorialRewindATile",
                             "TutorialUseAHint"};
    for (unsigned seed : {3u, 17u, 29u}) {
        std::mt19937 rng(seed);
        // Gives 0 to n - 1, so n must be above 0. A plain remainder of mt19937 yields the same
        // script with every standard library, which std::uniform_int_distribution does not
        // promise.
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        std::ostringstream script;
        int commands = 0;
        auto add = [&](const std::string& line) {
            script << line << '\n';
            ++commands;
        };
        // The bound is drawn anew before each turn: a draw of 0 at t = 1 sets no flag, and t = 5
        // never passes because the draw is at most 4.
        for (int t = 1; t <= pick(5); ++t) add("set HasCompletedTutorial" + std::to_string(t) + " true");
        for (int i = 0; i < 250; ++i) {
            // One draw chooses by cumulative bounds: 0 to 4 plays a level (5 %), 5 to 54 taps (50
            // %), 74 to 99 waits (26 %).
            const int r = pick(100);
            if (r < 5)
                add("play 1 " + std::to_string(1 + pick(20)));
            else if (r < 55)
                add("tap " + std::to_string(pick(160)));
            else if (r < 65)
                add(std::string("raise ") + events[pick(std::size(events))]);
            else if (r < 68)
                add("raise ClosePopUp " + std::to_string(pick(3)));
            else if (r < 71)
                add(std::string("press ") + buttons[pick(std::size(buttons))]);
            else if (r < 74)
                add("set HintTurns " + std::to_string(pick(3) - 1));
            else
                add("wait 0." + std::to_string(1 + pick(9)));
        }
        const ToolRun run = RunTool("brindlemoor-sim", {"--seed", std::to_string(seed)}, script.str());
        EXPECT_EQ(run.exitCode, 0) << "seed " << seed << "\n" << run.err;
        int lines = 0;
        for (char ch : run.out) lines += ch == '\n';
        // Only the number of lines counts here; an answer that reports an error is a line like the
        // others.
        EXPECT_EQ(lines, commands) << "seed " << seed;
    }
}
