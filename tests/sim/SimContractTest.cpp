/*
 * Checks the command-line contract of brindlemoor-sim: one JSON line for each command, refusals
 * that do not end the session, option errors, and a record kept between runs. The fixture writes
 * small levels to a temporary folder; Run starts the tool on them with a script and returns the
 * parsed answers by position, leaving the raw result in last. Calls to Run within a test share one
 * data folder unless given another, so a later call starts from the record of an earlier one.
 * Tests of bad options call RunTool directly, where no levels or data folder is added.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include "TinyLevels.h"
#include "platform/io/Json.h"
#include "support/TempFolder.h"
#include "support/ToolRun.h"

namespace fs = std::filesystem;

namespace {

class SimTest : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so both folders start afresh and tests cannot
    // see each other's levels or records.
    TempFolder levels;
    TempFolder data;
    // The levels are in place before the test body starts, so a test may overwrite one and then
    // call Run.
    void SetUp() override { WriteLevels(levels.Path()); }

    // Every answer line, parsed.
    std::vector<JsonValue> Run(const std::string& commands, std::vector<std::string> extra = {},
                               const fs::path* dataFolder = nullptr) {
        // With no folder given, the fixture's own is used, and what the tool saved there is found
        // by the next call.
        const fs::path& d = dataFolder ? *dataFolder : data.Path();
        std::vector<std::string> args{"--levels", levels.Path().string(), "--data", d.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        // Each call replaces last. A test that compares two runs has to copy last.out before the
        // second.
        last = RunTool("brindlemoor-sim", args, commands);
        std::vector<JsonValue> answers;
        std::istringstream lines(last.out);
        for (std::string line; std::getline(lines, line);) {
            std::string error;
            auto v = ParseJson(line, &error);
            EXPECT_TRUE(v.has_value()) << "not JSON: " << line << " (" << error << ")";
            // An unreadable line is reported and then skipped, so the answers after it move down
            // one place; the size checks in the tests catch that.
            if (v) answers.push_back(*v);
        }
        return answers;
    }
    // Raw output, error text and exit code of the latest run, also used to explain failed checks.
    ToolRun last;
};

const JsonValue& At(const JsonValue& v, std::string_view key) {
    static const JsonValue none;
    const JsonValue* found = v.Find(key);
    return found ? *found : none;
}

// Keeps the order and any repeats, so a test can compare the whole sequence as well as look for
// one name.
std::vector<std::string> Events(const JsonValue& state) {
    std::vector<std::string> names;
    for (const auto& e : At(state, "events").items) names.push_back(e.text);
    return names;
}

bool Has(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

TEST_F(SimTest, EveryCommandAnswersOneLineAndMistakesDoNotStopIt) {
    const auto answers = Run(
        "# a comment, then an empty line\n\n"
        "state\nfly away\nframes x\nwait -1\nplay 1\ntap 99\nraise NoSuchEvent\nraise WinLevel\n"
        "raise PickATile\nraise OpenPopUp 3\nset Gold many\nset Nothing 1\nset SoundBGMOn yes\ndeal Tile1\n"
        "deal Tile1 Tile2 Tile99\nshot /nonexistent-folder/x.png\nstate\n");
    EXPECT_EQ(last.exitCode, 0);
    // The script has 19 lines. The comment and the empty line get no answer, which leaves 17: a
    // good state at each end and 15 mistakes between them.
    ASSERT_EQ(answers.size(), 17u) << last.out;
    EXPECT_NE(answers.front().Find("frame"), nullptr);
    // Runs from 1 to 15 and so leaves out the two state lines. The last of them shows that the
    // tool still answers after all the refusals.
    for (std::size_t i = 1; i + 1 < answers.size(); ++i)
        EXPECT_NE(answers[i].Find("error"), nullptr) << "line " << i << " should have been refused";
    EXPECT_NE(answers.back().Find("frame"), nullptr);
    // The message names just the first word of the line: "fly away" is reported as fly.
    EXPECT_EQ(At(answers[1], "error").text, "unknown command: fly");
}

TEST_F(SimTest, BadOptionsAreUsageErrors) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--seed"},
                                               {"--seed", "x"},
                                               {"--screen", "1080"},
                                               {"--screen", "0x0"},
                                               {"--levels", "/no/such/dir"},
                                               {"--safe-top", "-3"},
                                               {"--safe-top"},
                                               {"--frobnicate"}}) {
        // The command is a good one, so the empty output below shows that the options are checked
        // before any command is answered.
        const ToolRun run = RunTool("brindlemoor-sim", args, "state\n");
        EXPECT_EQ(run.exitCode, 2) << args[0];
        EXPECT_TRUE(run.out.empty());
        EXPECT_NE(run.err.find("brindlemoor-sim:"), std::string::npos) << run.err;
    }
    EXPECT_EQ(RunTool("brindlemoor-sim", {"--help"}).exitCode, 0);
}

TEST_F(SimTest, TheTopBarKeepsClearOfTheNotchTheScreenReports) {
    struct Case {
        std::vector<std::string> args;
        double top;
    };
    // 150 px reported, none reported (a 16:9 screen: no notch assumed), 0 reported on a tall screen.
    for (const Case& c :
         {Case{{"--screen", "1080x1920", "--safe-top", "150"}, 174}, Case{{"--screen", "1080x1920"}, 24},
          Case{{"--screen", "1080x2340", "--safe-top", "0"}, 24}}) {
        // The expected y is a margin of 24 plus the height reported: 150 gives 174, while 0 or no
        // report gives 24.
        const auto a = Run("where TopBar\n", c.args);
        ASSERT_EQ(a.size(), 1u) << last.out << last.err;
        EXPECT_DOUBLE_EQ(At(At(a[0], "where"), "y").number, c.top) << c.args.back();
    }
}

TEST_F(SimTest, StateDescribesTheLevelBoardAndRecord) {
    const auto a =
        Run("set HasCompletedTutorial1 true\nset HasCompletedTutorial2 true\nplay 1 2\nset Gold 77\n");
    ASSERT_EQ(a.size(), 4u) << last.out;
    // This is the answer to set Gold 77. A set that succeeds replies with the full state, so the
    // script needs no state line at its end.
    const JsonValue& s = a[3];
    EXPECT_EQ(At(s, "scene").text, "GameScene");
    EXPECT_EQ(At(At(s, "level"), "levelID").integer, 2);
    EXPECT_EQ(At(At(s, "level"), "numberOfTiles").integer, 6);
    // The script has no wait, so no game time has passed for the intro.
    EXPECT_EQ(At(s, "gameState").text, "NotPlaying") << "play starts only after the intro";
    ASSERT_EQ(At(s, "board").items.size(), 6u);
    const JsonValue& tile = At(s, "board").items[4];
    EXPECT_EQ(At(tile, "id").integer, 4);
    EXPECT_DOUBLE_EQ(At(tile, "x").number, 1.2);
    EXPECT_DOUBLE_EQ(At(tile, "y").number, 1.2);
    EXPECT_EQ(At(tile, "layer").integer, 1);
    EXPECT_TRUE(At(tile, "pickable").boolean);
    EXPECT_EQ(At(At(s, "saved"), "Gold").integer, 77);
    // No line sets this value: play 1 2 records the level by itself.
    EXPECT_EQ(At(At(s, "saved"), "CurrentLevelID").integer, 2);
    EXPECT_TRUE(At(s, "stack").items.empty());
}

TEST_F(SimTest, APlayedLevelIsWonAndRecorded) {
    const auto a =
        Run("set HasCompletedTutorial1 true\nplay 1 1\nwait 1.3\ntap 0\ntap 1\ntap 2\nwait 0.4\nwait 1.2\n");
    ASSERT_EQ(a.size(), 8u) << last.out;
    // The 1.3 seconds take the game past its intro; the taps that follow need it to be playing.
    EXPECT_EQ(At(a[2], "gameState").text, "Playing");
    EXPECT_TRUE(Has(Events(a[3]), "PickATile"));
    // The tray is empty in the answer to the third tap itself, while WinTilesCombo comes during
    // the 0.4 seconds after it and WinLevel in the 1.2 after that.
    EXPECT_EQ(At(a[5], "stack").items.size(), 0u) << "the third alike leaves the tray with the pick";
    EXPECT_TRUE(Has(Events(a[6]), "WinTilesCombo"));
    EXPECT_TRUE(Has(Events(a[7]), "CheckGameStatus"));
    EXPECT_TRUE(Has(Events(a[7]), "WinLevel"));
    EXPECT_FALSE(Has(Events(a[7]), "WinTilesCombo")) << "events are those since the previous line";
    // Winning level 1 moves the saved level on to 2.
    EXPECT_EQ(At(At(a[7], "saved"), "CurrentLevelID").integer, 2);
}

TEST_F(SimTest, RaisedEventsReachTheScene) {
    const auto a =
        Run("set HasCompletedTutorial1 true\nplay 1 1\nwait 1.3\nraise OpenPopUp\nraise ClosePopUp 1\n");
    ASSERT_EQ(a.size(), 5u) << last.out;
    // Opening a pop-up pauses play and closing it resumes, so the wait before it matters: without
    // it the state would be NotPlaying anyway.
    EXPECT_EQ(At(a[3], "gameState").text, "NotPlaying");
    EXPECT_EQ(Events(a[3]), std::vector<std::string>{"OpenPopUp"});
    EXPECT_EQ(At(a[4], "gameState").text, "Playing");
}

TEST_F(SimTest, SameSeedSameGameAndTheRecordStaysInItsFolder) {
    const std::string commands =
        "set HasCompletedTutorial2 true\nplay 1 2\nwait 1.5\ntap 3\nwait 0.5\nstate\n";
    TempFolder other;
    Run(commands, {"--seed", "9"});
    const std::string first = last.out;
    // The second run gets its own folder. In the first one it would start from the record just
    // saved, and the outputs could differ for that reason alone.
    Run(commands, {"--seed", "9"}, &other.Path());
    EXPECT_EQ(last.out, first);
    EXPECT_EQ(last.exitCode, 0);
    TempFolder third;
    Run(commands, {"--seed", "10"}, &third.Path());
    EXPECT_NE(last.out, first) << "another seed deals another board";

    // This run plays no level, so the 2 can come only from the record that the first run left in
    // the fixture's folder.
    const auto again = Run("state\n");
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(At(At(again[0], "saved"), "CurrentLevelID").integer, 2) << "the record was kept in --data";
}

TEST_F(SimTest, PressTapsAButtonOnScreenSoTheRewindLessonCanBePlayed) {
    const auto a =
        Run("set HasCompletedTutorial1 true\nplay 1 2\nwait 1.5\ntap 3\nwait 0.5\npress TutorialRewindATile\n"
            "wait 0.2\npress NoSuchButton\npress\n");
    ASSERT_EQ(a.size(), 9u) << last.out;
    // Compared as a whole list, so the order counts too: the pick comes first, then the lesson's
    // reply to it, then the lock on the tiles.
    EXPECT_EQ(Events(a[3]),
              (std::vector<std::string>{"PickATile", "PickATileTutorial2", "DisableTilePickability"}));
    // Read from the wait after the press, which gives the tap time to take effect.
    EXPECT_TRUE(Has(Events(a[6]), "RewindATile")) << last.out;
    EXPECT_TRUE(Has(Events(a[6]), "FinishTutorial2")) << last.out;
    EXPECT_EQ(At(a[7], "error").text, "no element NoSuchButton on screen");
    EXPECT_EQ(At(a[8], "error").text, "usage: press OBJECT_NAME");
}

TEST_F(SimTest, DealAndShot) {
    // The picture goes into the data folder, so it does not land in the working folder.
    const fs::path png = data / "shot.png";
    const auto a =
        Run("set HasCompletedTutorial2 true\nplay 1 2\ndeal Tile5 Tile5 Tile5 Tile9 Tile9 Tile9\nshot " +
                png.string() + "\n",
            {"--screen", "540x960"});
    ASSERT_EQ(a.size(), 4u) << last.out;
    ASSERT_EQ(At(a[2], "board").items.size(), 6u);
    // Names are dealt to the tiles in board order, one each: of the six given, the first goes to
    // item 0 and the last to item 5.
    EXPECT_EQ(At(At(a[2], "board").items[0], "type").text, "Tile5");
    EXPECT_EQ(At(At(a[2], "board").items[5], "type").text, "Tile9");
    ASSERT_TRUE(fs::exists(png));
    // A PNG file starts with one byte that is not text, followed by the letters PNG, hence the
    // offset of 1.
    EXPECT_EQ(ReadFile(png).substr(1, 3), "PNG");
}

TEST_F(SimTest, TheLessonCopiesOfTheBoostersLeaveWithTheLessonAndCountsStayAtZeroOrMore) {
    const auto a =
        Run("set HasCompletedTutorial1 true\nset RewindTurns 0\nplay 1 2\nwait 1.5\ntap 3\nwait 0.5\n"
            "press TutorialRewindATile\nwait 0.2\n"
            // The lesson is over: the game's own button is the one under the finger now.
            "tap 4\nwait 0.5\npress RewindATile\nwait 1\n"
            "press StorePopUp/Close\nwait 1\npress FreeItemsPopUp/Close\nwait 1\n"
            "set RewindTurns 2\npress RewindATile\nwait 0.2\n");
    ASSERT_EQ(a.size(), 19u) << last.out;
    EXPECT_TRUE(Has(Events(a[7]), "FinishTutorial2")) << last.out;
    // The count was set to 0 before the lesson, so a rewind that was charged for would show here
    // as -1.
    EXPECT_EQ(At(At(a[7], "saved"), "RewindTurns").integer, 0) << "a lesson's rewind is free at 0, not -1";

    // None left: the real button offers a free one instead, and the lesson does not end a second time.
    EXPECT_EQ(At(a[11], "popups").items.size(), 1u) << last.out;
    EXPECT_EQ(At(a[11], "popups").items[0].text, "StorePopUp");
    EXPECT_EQ(At(a[13], "popups").items[0].text, "FreeItemsPopUp");
    EXPECT_FALSE(Has(Events(a[11]), "RewindATile")) << last.out;
    EXPECT_FALSE(Has(Events(a[11]), "FinishTutorial2")) << last.out;
    EXPECT_EQ(At(At(a[11], "saved"), "RewindTurns").integer, 0);
    // Tile 4, picked after the lesson, is still in the tray: with no turns left the press rewound
    // nothing.
    EXPECT_EQ(At(a[11], "stack").items.size(), 1u);

    EXPECT_TRUE(At(a[15], "popups").items.empty()) << last.out;
    EXPECT_TRUE(Has(Events(a[18]), "RewindATileSucessfully")) << last.out;
    EXPECT_FALSE(Has(Events(a[18]), "FinishTutorial2")) << last.out;
    // Two turns were set and one was used, and the same rewind took tile 4 out of the tray.
    EXPECT_EQ(At(At(a[18], "saved"), "RewindTurns").integer, 1);
    EXPECT_TRUE(At(a[18], "stack").items.empty());
}

TEST_F(SimTest, MistakenScreensAndFailedShotsSayWhatIsWrongOnce) {
    const ToolRun small = RunTool("brindlemoor-sim", {"--screen", "10x10"}, "state\n");
    EXPECT_EQ(small.exitCode, 2);
    // Both limits, 16 and 8192, must be named even though 10x10 breaks just the lower one. The
    // hint about the form belongs to text that cannot be read as a size, such as 1080by1920.
    EXPECT_NE(small.err.find("16"), std::string::npos) << small.err;
    EXPECT_NE(small.err.find("8192"), std::string::npos) << small.err;
    EXPECT_EQ(small.err.find("for example"), std::string::npos) << "the form was right: " << small.err;
    const ToolRun huge = RunTool("brindlemoor-sim", {"--screen", "9000x1920"}, "state\n");
    EXPECT_EQ(huge.exitCode, 2);
    EXPECT_NE(huge.err.find("8192"), std::string::npos) << huge.err;
    const ToolRun form = RunTool("brindlemoor-sim", {"--screen", "1080by1920"}, "state\n");
    EXPECT_NE(form.err.find("WIDTHxHEIGHT"), std::string::npos) << form.err;

    const auto a = Run("shot /nonexistent-folder/x.png\n");
    ASSERT_EQ(a.size(), 1u);
    const std::string error = At(a[0], "error").text;
    EXPECT_EQ(error.find("cannot write /nonexistent-folder/x.png: "), 0u) << error;
    // The search starts at 1 to pass over the opening words, so it finds them only if the message
    // was wrapped twice.
    EXPECT_EQ(error.find("cannot write", 1), std::string::npos) << error;
}

// Level files far beyond any board get an error line at once, and the game goes on.
TEST_F(SimTest, LevelsBeyondTheGridAreRefusedAtOnce) {
    std::string layers = ReadFile(levels / "Map-1_Level-2");
    // The text searched for is 19 characters long and must match the level file exactly, spaces
    // included. If it is not found, replace throws and the test fails there.
    layers.replace(layers.find("\"numberOfLayers\": 1"), 19, "\"numberOfLayers\": 1000000");
    WriteFile(levels / "Map-1_Level-2", layers);
    std::string slots = R"({"mapID": 1, "levelID": 3, "numberOfItemTypes": 5, "numberOfLayers": 99,
        "numberOfTiles": 29700, "levelEditorTiles": [)";
    // Column, row and layer stay within 0 to 8, 0 to 10 and 1 to 99, so only the number of slots
    // is wrong: 9 x 11 x 99 is 9801, against 29700 here.
    for (int i = 0; i < 29'700; ++i)
        slots += std::string(i ? "," : "") + "{\"indexX\":" + std::to_string(i % 9) +
                 ",\"indexY\":" + std::to_string(i / 9 % 11) + ",\"layer\":" + std::to_string(i % 99 + 1) +
                 "}";
    WriteFile(levels / "Map-1_Level-3", slots + "]}");
    // The clock starts after the big files are written, so the limit covers the tool's run alone,
    // with all four commands.
    const auto started = std::chrono::steady_clock::now();
    const auto answers = Run("set HasCompletedTutorial1 true\nplay 1 2\nplay 1 3\nplay 1 1\n");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    ASSERT_EQ(answers.size(), 4u) << last.out << last.err;
    EXPECT_NE(At(answers[1], "error").text.find("numberOfLayers 1000000 is more than 99"), std::string::npos)
        << At(answers[1], "error").text;
    EXPECT_NE(At(answers[2], "error").text.find("29700 slots, more than the 9801"), std::string::npos)
        << At(answers[2], "error").text;
    // A normal level still loads after the two refusals.
    EXPECT_EQ(At(At(answers[3], "level"), "levelID").integer, 1);
}
