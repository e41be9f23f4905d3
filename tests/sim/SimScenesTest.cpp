// brindlemoor-sim across the scenes: the loading bar into home, pressing inside named pop-ups,
// what is hidden or covered, scene switches and the state of the pop-up stack.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/io/Json.h"
#include "support/TempFolder.h"
#include "support/ToolRun.h"

namespace {

// Keeps the answers in command order, so a[n] belongs to command n counted from zero. Lines that
// do not parse are dropped, which the size checks in the tests then bring to light.
std::vector<JsonValue> Answers(const std::string& out) {
    std::vector<JsonValue> answers;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (auto v = ParseJson(line)) answers.push_back(*v);
    return answers;
}

// A missing key gives a shared default value instead of a null pointer, so calls can be nested, as
// in At(At(state, "saved"), "Gold"). A value that is found is a reference into v and must not
// outlive it.
const JsonValue& At(const JsonValue& v, std::string_view key) {
    static const JsonValue none;
    const JsonValue* found = v.Find(key);
    return found ? *found : none;
}

// Items that are not strings are written out with Describe, so a list of mixed kinds can still be
// searched as text.
std::vector<std::string> Texts(const JsonValue& v, std::string_view key) {
    std::vector<std::string> out;
    for (const auto& i : At(v, key).items)
        out.push_back(i.kind == JsonValue::Kind::String ? i.text : i.Describe());
    return out;
}

// Compares whole strings: a longer text that merely contains s does not count.
bool Has(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

}  // namespace

// The waits add up to 0.5, 2.3, 2.6 and 3.6 seconds. At 0.5 the bar has been running for about a
// quarter of a second, so it must lie strictly between empty and full.
TEST(SimScenes, TheLoadingBarFillsAndFadesIntoHome) {
    TempFolder data;
    const auto run = RunTool("brindlemoor-sim", {"--start", "LoadingScene", "--data", data.Path().string()},
                             "state\nwait 0.5\nwait 1.8\nwait 0.3\nwait 1\n");
    const auto a = Answers(run.out);
    ASSERT_EQ(a.size(), 5u) << run.out;
    EXPECT_EQ(At(a[0], "scene").text, "LoadingScene");
    EXPECT_EQ(At(a[0], "loadingBar").number, 0);
    EXPECT_GT(At(a[1], "loadingBar").number, 0);
    EXPECT_LT(At(a[1], "loadingBar").number, 1);
    // 0.25 s wait, at most 1.5 s of bar, then 0.375 s to full colour.
    EXPECT_EQ(At(a[4], "scene").text, "HomeScene");
    // The loading screen needs at most 0.25 + 1.5 + 0.375 = 2.125 seconds, which leaves nearly 1.5
    // for the colour to clear again over home.
    EXPECT_EQ(At(a[4], "fade").number, 0);
    EXPECT_TRUE(Has(Texts(a[4], "buttons"), "StartPlayGame"));
    EXPECT_TRUE(Has(Texts(a[4], "texts"), "1 - 1"));
}

TEST(SimScenes, PressFindsButtonsInsideNamedPopUpsAndRefusesHiddenOrCoveredOnes) {
    TempFolder data;
    const auto run = RunTool("brindlemoor-sim", {"--start", "HomeScene", "--data", data.Path().string()},
                             "press MapPopUp/Close\n"
                             "press OpenMapPopUp\nwait 0.5\n"
                             "press MapPopUp/Lock2\nwait 0.5\n"
                             "press OpenMapPopUp\n"
                             "press LockLevelPopUp/Close\nwait 0.6\n"
                             "drag MapPopUp/Pages -400 0\nwait 0.5\n"
                             "press MapPopUp/Close\nwait 0.6\npress Tab2\nwait 0.5\n"
                             "scene NoScene\nscene GameScene\nscene HomeScene\ndrag OpenMapPopUp 1\n");
    const auto a = Answers(run.out);
    ASSERT_EQ(a.size(), 18u) << run.out;
    // A closed pop-up's button is found by name but refused. This error differs from the one in
    // a[5], where the button is on screen with the map and the lock notice lying over it.
    EXPECT_EQ(At(a[0], "error").text, "MapPopUp/Close is hidden");
    EXPECT_EQ(Texts(a[2], "popups"), (std::vector<std::string>{"MapPopUp"}));
    EXPECT_TRUE(At(a[2], "panels").items.empty()) << "the map has no panel";
    // Pop-ups are listed from the bottom up, the last one opened at the end.
    EXPECT_EQ(Texts(a[4], "popups"), (std::vector<std::string>{"MapPopUp", "LockLevelPopUp"}));
    // Two pop-ups are open but only one panel is listed, since the map adds none.
    ASSERT_EQ(At(a[4], "panels").items.size(), 1u);
    EXPECT_NEAR(At(a[4], "panels").items[0].number, 0.6094, 1e-3);
    EXPECT_EQ(At(a[5], "error").text, "OpenMapPopUp is covered by something else on screen");
    EXPECT_EQ(Texts(a[7], "popups"), (std::vector<std::string>{"MapPopUp"}));
    // A drag of the locations turns to the second page: maps 4 to 6.
    EXPECT_TRUE(Has(Texts(a[9], "buttons"), "Lock4"));
    EXPECT_FALSE(Has(Texts(a[9], "buttons"), "Lock2"));
    EXPECT_EQ(At(At(a[13], "alert"), "title").text, "Attention");
    EXPECT_EQ(Texts(a[13], "popups"), (std::vector<std::string>{"AlertPopUp"}));
    EXPECT_EQ(At(a[14], "error").text, "no scene named NoScene");
    EXPECT_EQ(At(a[15], "scene").text, "GameScene");
    EXPECT_EQ(At(a[16], "scene").text, "HomeScene");
    // The alert from a[13] was never closed, so the empty list shows that changing scene clears
    // the stack.
    EXPECT_TRUE(At(a[16], "popups").items.empty()) << "a scene starts with no pop-up open";
    // DY is missing, so the command is refused for its form.
    EXPECT_EQ(At(a[17], "error").text, "usage: drag OBJECT_NAME DX DY [SECONDS]");
}

// Plays one level to its end by hand and follows the pop-ups from there: victory, chest, next
// level, pause and home. The numbers beside the script are the positions of the answers read
// below.
TEST(SimScenes, ALevelEndsInItsPopUpsAndEachIsPressedByName) {
    TempFolder data;
    const std::string levels = std::string(BRINDLEMOOR_TEST_FIXTURES) + "/game_levels";
    std::string script;
    for (int t = 1; t <= 4; ++t) script += "set HasCompletedTutorial" + std::to_string(t) + " true\n";
    // The deal alternates two kinds, so tiles 0, 2 and 4 make one triple and 1, 3 and 5 the other.
    // Tapping in that order clears the board.
    script +=
        "set AchievedStarsForChest 9\nplay 1 2\ndeal Tile1 Tile2 Tile1 Tile2 Tile1 Tile2\nwait 1.5\n"
        "tap 0\nwait 0.4\ntap 2\nwait 0.4\ntap 4\nwait 0.6\ntap 1\nwait 0.4\ntap 3\nwait 0.4\ntap 5\n"
        "wait 1.2\n"                        // 19: the victory, its chest bar full
        "wait 0.6\n"                        // 20: the chest above it
        "press GiftChestPopUp/Collect\n"    // 21
        "wait 1\n"                          // 22
        "press VictoryPopUp/GoNextLevel\n"  // 23
        "wait 2\n"                          // 24
        "press OpenPausePopUp\n"            // 25
        "wait 0.6\n"                        // 26
        "press PausePopUp/GoBackHome\n"     // 27
        "wait 0.2\n";                       // 28
    const auto run = RunTool("brindlemoor-sim",
                             {"--levels", levels, "--data", data.Path().string(), "--seed", "4"}, script);
    const auto a = Answers(run.out);
    ASSERT_EQ(a.size(), 29u) << run.out;
    EXPECT_EQ(Texts(a[19], "popups"), std::vector<std::string>{"VictoryPopUp"});
    // The level adds 3 stars to the 9 set above. The record then holds 12, while the bar stops at
    // its full 10.
    EXPECT_TRUE(Has(Texts(a[19], "texts"), "10/10")) << run.out;
    EXPECT_EQ(Texts(a[20], "popups"), (std::vector<std::string>{"VictoryPopUp", "GiftChestPopUp"}));
    EXPECT_TRUE(Has(Texts(a[20], "buttons"), "CollectX2"));
    EXPECT_EQ(At(At(a[20], "saved"), "AchievedStarsForChest").integer, 12) << "owed until collected";
    // Collecting takes the 10 stars of one chest and carries the rest over: 12 - 10 = 2.
    EXPECT_EQ(At(At(a[22], "saved"), "AchievedStarsForChest").integer, 2);
    // Only the rise is checked, not how much gold the chest gives.
    EXPECT_GT(At(At(a[22], "saved"), "Gold").integer, At(At(a[20], "saved"), "Gold").integer);
    EXPECT_TRUE(Has(Texts(a[24], "events"), "PlayNextLevel")) << run.out;
    // Play began at level 2, so the next one is 3.
    EXPECT_EQ(At(At(a[24], "level"), "levelID").integer, 3);
    EXPECT_EQ(Texts(a[26], "popups"), std::vector<std::string>{"PausePopUp"});
    EXPECT_TRUE(Has(Texts(a[26], "texts"), "Level 1 - 3"));
    EXPECT_EQ(At(a[28], "scene").text, "HomeScene");
}
