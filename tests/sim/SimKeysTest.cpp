// The keyboard and the mouse wheel through brindlemoor-sim's key and wheel commands: each key does
// what its button does, and nothing where the button could not be pressed.
#include <gtest/gtest.h>

#include <sstream>

#include "TinyLevels.h"
#include "platform/io/Json.h"
#include "support/SimAnswers.h"
#include "support/TempFolder.h"
#include "support/ToolRun.h"

namespace fs = std::filesystem;

namespace {

using sim_answers::At;
using sim_answers::Has;

// Copies the text of each item under key, in the order the answer gives them. The tests compare
// the whole list with ==, so a second open pop-up fails a check as surely as a missing one.
std::vector<std::string> Names(const JsonValue& v, std::string_view key) {
    std::vector<std::string> out;
    for (const auto& i : At(v, key).items) out.push_back(i.text);
    return out;
}

// Reads one whole number from the saved record inside an answer, such as the boosters left.
int Saved(const JsonValue& state, std::string_view field) {
    return static_cast<int>(At(At(state, "saved"), field).integer);
}

// Each Run starts the simulator on a data folder of its own, so no saved progress passes from one
// run to the next and a test has to set up all it needs in its commands. Answers are then picked
// by position: command number n, counted from zero, is answered in element n.
class SimKeys : public ::testing::Test {
  protected:
    // Every answer line of one run of the simulator over these commands, parsed.
    std::vector<JsonValue> Run(const std::string& commands, std::vector<std::string> args = {}) {
        TempFolder data;
        args.insert(args.end(), {"--data", data.Path().string()});
        last = RunTool("brindlemoor-sim", args, commands);
        std::vector<JsonValue> answers;
        std::istringstream lines(last.out);
        // A line that is not JSON is left out and moves the later answers down one place. The
        // tests therefore check the number of answers before they index into them.
        for (std::string line; std::getline(lines, line);)
            if (auto v = ParseJson(line)) answers.push_back(*v);
        return answers;
    }
    // A shipped level with every lesson done, in play, with these boosters.
    static std::string InLevel(int hints, int rewinds, int reloads) {
        // Nine commands: four lessons, three booster counts, play and wait. The closing wait of
        // 2.5 seconds lets the board slide in, since until then no tile can be taken.
        return "set HasCompletedTutorial1 true\nset HasCompletedTutorial2 true\nset HasCompletedTutorial3 "
               "true\n"
               "set HasCompletedTutorial4 true\nset HintTurns " +
               std::to_string(hints) + "\nset RewindTurns " + std::to_string(rewinds) + "\nset ReloadTurns " +
               std::to_string(reloads) + "\nplay 1 5\nwait 2.5\n";
    }
    // Holds the output of the latest Run only. After two runs in a row, a failure message that
    // prints last.err shows the second.
    ToolRun last;
};

}  // namespace

// The first eight commands are malformed: a missing or unknown name, an unknown or doubled
// modifier, a modifier without a key, two keys, and a wheel without a number. The seven after them
// are well formed, in mixed letter case and modifier order, and are checked only for having no
// error, not for what they do.
TEST_F(SimKeys, KeyNamesAndChordsAreCheckedAndEveryKeyAnswersOneLine) {
    const auto a =
        Run("key\nkey Hyper+Z\nkey Ctrl+Ctrl+Z\nkey ZZ\nkey Ctrl+\nkey Escape Escape\nwheel\nwheel up\n"
            "key escape\nkey ctrl+z\nkey Shift+Ctrl+Z\nkey F11\nkey Alt+Return\nkey Q\nwheel 0.5\n",
            {"--start", "HomeScene"});
    ASSERT_EQ(a.size(), 15u) << last.err;
    for (std::size_t i = 0; i < 8; ++i) EXPECT_NE(a[i].Find("error"), nullptr) << "line " << i;
    EXPECT_NE(At(a[0], "error").text.find("usage: key NAME"), std::string::npos);
    for (std::size_t i = 8; i < a.size(); ++i) EXPECT_EQ(a[i].Find("error"), nullptr) << "line " << i;
}

// At home: Escape asks before leaving, Escape or the back button stays, Enter leaves; Enter without
// a pop-up plays; F1 shows how to play.
TEST_F(SimKeys, AtHomeEscapeAsksBeforeLeavingAndEnterPlays) {
    // Each key is followed by a wait, so the even answers show the screen after the pop-up has had
    // time to open or close. F1 is answered in a[1] and its pop-up is read in a[2].
    const auto a =
        Run("wait 0.5\nkey F1\nwait 0.5\nkey Escape\nwait 0.5\n"
            "key Escape\nwait 0.5\nkey Back\nwait 0.5\nkey Escape\nwait 0.5\nkey Return\nwait 0.3\n",
            {"--start", "HomeScene"});
    ASSERT_EQ(a.size(), 13u) << last.err;
    EXPECT_EQ(Names(a[2], "popups"), std::vector<std::string>{"HowToPlayPopUp"});
    EXPECT_TRUE(Names(a[4], "popups").empty()) << "Escape closes a pop-up before it asks";
    EXPECT_EQ(Names(a[6], "popups"), std::vector<std::string>{"QuitPopUp"});
    EXPECT_TRUE(Has(Names(a[6], "texts"), "Leaving So Soon?"));
    EXPECT_TRUE(Has(Names(a[6], "buttons"), "Quit"));
    EXPECT_FALSE(At(At(a[6], "window"), "quitRequested").boolean);
    EXPECT_TRUE(Names(a[8], "popups").empty()) << "the back button stays";
    EXPECT_FALSE(At(At(a[8], "window"), "quitRequested").boolean);
    EXPECT_EQ(Names(a[10], "popups"), std::vector<std::string>{"QuitPopUp"});
    EXPECT_TRUE(At(At(a[12], "window"), "quitRequested").boolean) << "Enter presses Quit";

    // A fresh run is needed because the first one ended by asking to quit. Here no pop-up is open,
    // so the key reaches Play.
    const auto play = Run("wait 0.5\nkey Space\nwait 0.5\n", {"--start", "HomeScene"});
    ASSERT_EQ(play.size(), 3u) << last.err;
    EXPECT_EQ(At(play[2], "scene").text, "GameScene") << "Space presses Play";
}

// Each key against a press of its button, in two runs of one seed: the same game afterwards, to the
// last count, tile and pop-up.
TEST_F(SimKeys, EachKeyDoesExactlyWhatItsButtonDoes) {
    // The setup runs before both the key and the button press. An empty expectPopUp means that no
    // pop-up may be open at the end.
    struct Case {
        std::string setup;
        std::string key;
        std::string button;
        std::string expectPopUp;
    };
    // A rewind needs a pick to take back, so the Ctrl+Z cases move one tile first.
    const std::string firstTile = "tap 20\nwait 0.5\n";
    const std::vector<Case> cases = {
        {InLevel(2, 1, 1), "H", "UseAHint", ""},
        {InLevel(2, 1, 1), "Ctrl+H", "UseAHint", ""},
        {InLevel(2, 1, 1) + firstTile, "Ctrl+Z", "RewindATile", ""},
        {InLevel(2, 1, 1), "R", "ReloadLevel", ""},
        // None left: the gold store offers more.
        {InLevel(0, 1, 1), "H", "UseAHint", "StorePopUp"},
        {InLevel(2, 0, 1) + firstTile, "Ctrl+Z", "RewindATile", "StorePopUp"},
        {InLevel(2, 1, 0), "R", "ReloadLevel", "StorePopUp"},
        {InLevel(2, 1, 1), "Escape", "OpenPausePopUp", "PausePopUp"},
        {InLevel(2, 1, 1), "P", "OpenPausePopUp", "PausePopUp"},
        {InLevel(2, 1, 1) + "press OpenPausePopUp\nwait 0.5\n", "Return", "PausePopUp/Continue", ""},
        {InLevel(2, 1, 1) + "press OpenPausePopUp\nwait 0.5\n", "Space", "PausePopUp/Continue", ""},
        // In the lessons the key presses the lesson's own copy of the button.
        {"set HasCompletedTutorial1 true\nset HasCompletedTutorial2 true\nplay 1 3\nwait 3\n", "H",
         "TutorialUseAHint", ""},
        {"set HasCompletedTutorial1 true\nset HasCompletedTutorial2 true\nset HasCompletedTutorial3 true\n"
         "play 1 4\nwait 3\n",
         "R", "TutorialReloadLevel", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " against " + c.button);
        // Neither run passes a seed, so the comparison relies on the simulator dealing the same
        // board each time it is started the same way.
        const auto byKey = Run(c.setup + "key " + c.key + "\nwait 1\n");
        const auto byButton = Run(c.setup + "press " + c.button + "\nwait 1\n");
        ASSERT_FALSE(byKey.empty());
        // The states are taken from the end of each list because the setups differ in length. With
        // the nine commands of InLevel there are eleven answers: [8] before the key, [9] the key
        // itself and [10] after the wait.
        ASSERT_EQ(byKey.size(), byButton.size()) << last.err;
        const JsonValue& k = byKey.back();
        const JsonValue& b = byButton.back();
        // Something happened at all: a count, a tile or a pop-up changed.
        auto game = [](const JsonValue& state) {
            // Joins the four parts into one string, so a change in a single one of them makes the
            // strings differ.
            return WriteJson(At(state, "saved")) + WriteJson(At(state, "board")) +
                   WriteJson(At(state, "stack")) + WriteJson(At(state, "popups"));
        };
        // Without this check, a key and a button that both did nothing would agree with each other
        // and pass.
        EXPECT_NE(game(byKey[byKey.size() - 3]), game(k));
        EXPECT_EQ(WriteJson(At(k, "saved")), WriteJson(At(b, "saved")));
        EXPECT_EQ(WriteJson(At(k, "board")), WriteJson(At(b, "board")));
        EXPECT_EQ(WriteJson(At(k, "stack")), WriteJson(At(b, "stack")));
        EXPECT_EQ(Names(k, "popups"), Names(b, "popups"));
        // Events are compared in the answer to the key or the press itself, one before the last,
        // while the other fields are compared after the wait.
        EXPECT_EQ(WriteJson(At(byKey[byKey.size() - 2], "events")),
                  WriteJson(At(byButton[byButton.size() - 2], "events")));
        if (c.expectPopUp.empty())
            EXPECT_TRUE(Names(k, "popups").empty());
        else
            EXPECT_EQ(Names(k, "popups"), std::vector<std::string>{c.expectPopUp});
    }
}

// Boosters are tried twice, under the pause pop-up and after the last tile is taken. All three
// counts start at 3, so a booster that was spent would show as 2.
TEST_F(SimKeys, BoostersWaitWhileAPopUpIsOpenAndOnceTheLevelIsDecided) {
    TempFolder levels;
    WriteLevels(levels.Path());
    // The second set of booster keys comes 0.2 seconds after the third tap. The victory pop-up is
    // not open yet in a[23] and is in a[24], so at that moment it is the decided level, not a
    // pop-up, that has to hold the boosters back.
    const auto a =
        Run("set HasCompletedTutorial1 true\nset HintTurns 3\nset RewindTurns 3\nset ReloadTurns 3\nplay 1 "
            "1\nwait 2.5\n"
            "key Escape\nwait 0.5\nkey H\nkey R\nkey Ctrl+Z\nwait 0.5\n"
            "key Escape\nwait 0.5\ntap 0\nwait 0.4\ntap 1\nwait 0.4\ntap 2\nwait 0.2\n"
            "key H\nkey R\nkey Ctrl+Z\nwait 0.5\nwait 2\nkey Escape\nwait 0.5\nkey Return\nwait 1\n",
            {"--levels", levels.Path().string()});
    ASSERT_EQ(a.size(), 29u) << last.err;
    EXPECT_EQ(Names(a[7], "popups"), std::vector<std::string>{"PausePopUp"});
    // a[11] follows the keys pressed under the pause pop-up, a[23] those pressed after the last
    // pick.
    for (const JsonValue* s : {&a[11], &a[23]}) {
        EXPECT_EQ(Saved(*s, "HintTurns"), 3);
        EXPECT_EQ(Saved(*s, "RewindTurns"), 3);
        EXPECT_EQ(Saved(*s, "ReloadTurns"), 3);
    }
    EXPECT_EQ(Names(a[11], "popups"), std::vector<std::string>{"PausePopUp"}) << "and opened nothing";
    EXPECT_TRUE(Names(a[13], "popups").empty()) << "Escape closes the pause pop-up";
    EXPECT_TRUE(Names(a[23], "popups").empty()) << "no store offer once the board is cleared";
    ASSERT_EQ(Names(a[24], "popups"), std::vector<std::string>{"VictoryPopUp"});
    // Escape closed the pause pop-up in a[13], but here it must leave the pop-up open, or the
    // player could be left on a finished board.
    EXPECT_EQ(Names(a[26], "popups"), std::vector<std::string>{"VictoryPopUp"})
        << "a result waits for a choice";
    EXPECT_EQ(At(At(a[28], "level"), "levelID").integer, 2) << "Enter goes on to the next level";
}

// Lock2 stands on the first page of the map and Lock4 on the second, so the buttons listed tell
// which page is showing. The four inputs go forward, back, forward and back, which tries both
// directions of the wheel and of the arrows.
TEST_F(SimKeys, ArrowsAndTheWheelPageTheMapAndEscapeClosesIt) {
    const auto a =
        Run("press OpenMapPopUp\nwait 0.5\nwheel -1\nwait 0.5\nkey Left\nwait 0.5\nkey Right\nwait 0.5\n"
            "wheel 1\nwait 0.5\nkey Escape\nwait 0.6\n",
            {"--start", "HomeScene"});
    ASSERT_EQ(a.size(), 12u) << last.err;
    EXPECT_TRUE(Has(Names(a[1], "buttons"), "Lock2"));
    EXPECT_TRUE(Has(Names(a[3], "buttons"), "Lock4")) << "turned towards the player: the next page";
    EXPECT_FALSE(Has(Names(a[3], "buttons"), "Lock2"));
    EXPECT_TRUE(Has(Names(a[5], "buttons"), "Lock2"));
    EXPECT_TRUE(Has(Names(a[7], "buttons"), "Lock4"));
    EXPECT_TRUE(Has(Names(a[9], "buttons"), "Lock2"));
    EXPECT_TRUE(Names(a[11], "popups").empty());
}

TEST_F(SimKeys, F11AndAltEnterToggleFullScreen) {
    // The window state is read from each key's own answer, with no wait between. It goes on, off
    // and on again, and the last Return must leave it on.
    const auto a = Run("key F11\nkey F11\nkey Alt+Return\nkey Return\n", {"--start", "HomeScene"});
    ASSERT_EQ(a.size(), 4u) << last.err;
    EXPECT_TRUE(At(At(a[0], "window"), "fullscreen").boolean);
    EXPECT_FALSE(At(At(a[1], "window"), "fullscreen").boolean);
    EXPECT_TRUE(At(At(a[2], "window"), "fullscreen").boolean);
    EXPECT_TRUE(At(At(a[3], "window"), "fullscreen").boolean) << "Enter alone is no full-screen key";
}

// The first run only finds out where things are. The second repeats the same setup and hovers over
// those places, which works because both runs lay out the same board.
TEST_F(SimKeys, ThePointerIsAHandOverWhatAClickTakes) {
    const auto before = Run(InLevel(1, 1, 1));
    ASSERT_FALSE(before.empty()) << last.err;
    const JsonValue* free = nullptr;
    // Each pickable tile replaces the one before, so the last in the list is used; one free tile
    // is enough. The pointer leads into before, which has to stay alive while it is used.
    for (const JsonValue& tile : At(before.back(), "board").items)
        if (At(tile, "pickable").boolean) free = &tile;
    ASSERT_NE(free, nullptr);
    const std::string overTile =
        "hover " + At(*free, "screenX").Describe() + " " + At(*free, "screenY").Describe();
    const JsonValue& pause = At(At(before.back(), "places"), "OpenPausePopUp");
    const std::string overPause = "hover " + At(pause, "x").Describe() + " " + At(pause, "y").Describe();
    const auto a = Run(InLevel(1, 1, 1) + overTile + "\nhover 4 960\n" + overPause + "\n");
    ASSERT_EQ(a.size(), before.size() + 3) << last.err;
    // Counts from the end: 3 is the hover over the tile, 2 the one over the empty spot and 1 the
    // one over the pause button.
    auto pointer = [&](std::size_t fromEnd) {
        return At(At(a[a.size() - fromEnd], "window"), "pointer").text;
    };
    EXPECT_EQ(pointer(3), "hand") << "over a free tile";
    EXPECT_EQ(pointer(2), "arrow") << "over nothing";
    EXPECT_EQ(pointer(1), "hand") << "over a button";
    // While the board slides in, no tile can be taken yet.
    const auto intro = Run("set HasCompletedTutorial1 true\nplay 1 5\nwait 0.3\n" + overTile + "\n");
    ASSERT_FALSE(intro.empty());
    EXPECT_EQ(At(At(intro.back(), "window"), "pointer").text, "arrow");
}
