// What a player sees of a stored record that cannot be read, and of record files that are not files,
// through brindlemoor-sim started again and again on one data folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <functional>

#include "platform/io/PlayerPrefs.h"
#include "progress/SaveStore.h"
#include "support/SimAnswers.h"
#include "support/TempFolder.h"
#include "support/ToolRun.h"

using namespace sim_answers;
namespace fs = std::filesystem;

namespace {

// One start of the simulator: its parsed answers, its raw output and exit code, and the real time
// it took.
struct Launch {
    std::vector<JsonValue> answers;
    ToolRun run;
    double seconds = 0;
};

// The caller owns the data folder, so calling this again with the same one acts as closing the
// game and starting it again on the same record. The default command gives exactly one answer.
Launch Start(const TempFolder& data, const std::string& start, const std::string& commands = "wait 1\n") {
    Launch launch;
    const auto begun = std::chrono::steady_clock::now();
    launch.run = RunTool("brindlemoor-sim", {"--start", start, "--data", data.Path().string()}, commands);
    launch.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    // A fatal assertion cannot be used in a function that returns a value, so a bad exit code is
    // noted here and the launch is still returned for the caller to check.
    EXPECT_EQ(launch.run.exitCode, 0) << launch.run.err;
    launch.answers = Answers(launch.run.out);
    return launch;
}

// Looks for the words inside each text on its own. A phrase that is spread over two texts is not
// found.
bool Says(const JsonValue& state, const std::string& words) {
    for (const std::string& text : Strings(state, "texts"))
        if (text.find(words) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(SimRecordTest, AnUnreadableRecordIsToldOnTheFirstScreenOnceAndInTheLog) {
    // Each case spoils an empty data folder in its own way and then starts the game on it three
    // times: to be told, to play on, and to see that the new game was kept.
    struct Case {
        const char* name;
        const char* start;
        // Returns nothing, as the ASSERT macros inside these functions require. A failed one
        // leaves only the function it stands in.
        std::function<void(const fs::path&)> damage;
        const char* keptAs;  // the words that name where it was kept
    };
    // The first case has a readable preferences file with a bad value in it, so the notice names a
    // key. In the other three the file itself is unusable and the notice names a file; only the
    // start of that name is checked. The start scenes alternate, so the notice is tried both at
    // home and in a level.
    const Case cases[] = {
        {"a record value that does not decode", "HomeScene",
         [](const fs::path& folder) {
             PlayerPrefs prefs(folder);
             ASSERT_TRUE(prefs.SetString(SaveStore::key, "not a record"));
         },
         "under \"Brindlemoor.unreadable\""},
        {"a preferences file that is not XML", "GameScene",
         [](const fs::path& folder) { WriteFile(folder / PlayerPrefs::FileName, "<PlayerPrefs><pref key="); },
         "as PlayerPrefs.xml.damaged-"},
        {"a named pipe", "HomeScene",
         [](const fs::path& folder) {
             ASSERT_EQ(::mkfifo((folder / PlayerPrefs::FileName).c_str(), 0600), 0);
         },
         "as PlayerPrefs.xml.damaged-"},
        {"a link to /dev/zero", "GameScene",
         [](const fs::path& folder) { fs::create_symlink("/dev/zero", folder / PlayerPrefs::FileName); },
         "as PlayerPrefs.xml.damaged-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        c.damage(data.Path());
        Launch first = Start(data, c.start);
        ASSERT_EQ(first.answers.size(), 1u) << first.run.out << first.run.err;
        const JsonValue& seen = first.answers[0];
        // This matters most for the last two cases: opening a pipe that has no writer blocks, and
        // reading /dev/zero never reaches an end. Simply reading the file would hang the game on
        // either.
        EXPECT_LT(first.seconds, 5.0) << "the game waited on the record file";
        // The whole list is compared, so the notice has to be the one pop-up open.
        EXPECT_EQ(Strings(seen, "popups"), std::vector<std::string>{"AlertPopUp"});
        EXPECT_TRUE(Says(seen, "Saved Game"));
        EXPECT_TRUE(Says(seen, "Your saved progress could not be read")) << seen.Describe();
        EXPECT_TRUE(Says(seen, c.keptAs)) << seen.Describe();
        EXPECT_TRUE(Says(seen, "a new game has started"));
        // The spoiled record must leave nothing behind: the new game starts without gold.
        EXPECT_EQ(Saved(seen, "Gold").integer, 0);
        EXPECT_NE(first.run.err.find("brindlemoor [saved game]: The saved game could not be read"),
                  std::string::npos)
            << first.run.err;

        // Closed and played on; started again: nothing more to tell, and the new game was kept.
        Launch second = Start(data, c.start, "press AlertPopUp/Close\nwait 0.6\nset Gold 25\n");
        ASSERT_EQ(second.answers.size(), 3u) << second.run.out;
        EXPECT_TRUE(Strings(second.answers[1], "popups").empty());
        Launch third = Start(data, c.start);
        ASSERT_EQ(third.answers.size(), 1u);
        EXPECT_TRUE(Strings(third.answers[0], "popups").empty()) << "told a second time";
        // The gold was set in the second start and is read in the third, so the new record was
        // written to and read back from the folder that held the spoiled one.
        EXPECT_EQ(Saved(third.answers[0], "Gold").integer, 25);
        EXPECT_EQ(third.run.err.find("could not be read"), std::string::npos) << third.run.err;
    }
}

// Three starts share nothing but the data folder, so whether the notice is still owed has to be
// worked out from what is stored there.
TEST(SimRecordTest, ANoticeNotYetSeenIsToldAtTheNextStart) {
    TempFolder data;
    {
        // The inner block ends the life of prefs before the simulator opens the same folder.
        PlayerPrefs prefs(data.Path());
        ASSERT_TRUE(prefs.SetString(SaveStore::key, "not a record"));
    }
    // The game closes on the loading screen, before any screen the player reads.
    Launch closedEarly = Start(data, "LoadingScene", "state\n");
    // The state command lets the game answer without a wait, while it is still on the loading
    // screen.
    ASSERT_EQ(closedEarly.answers.size(), 1u);
    EXPECT_TRUE(Strings(closedEarly.answers[0], "popups").empty());
    Launch next = Start(data, "HomeScene");
    ASSERT_EQ(next.answers.size(), 1u);
    EXPECT_TRUE(Says(next.answers[0], "Your saved progress could not be read")) << next.answers[0].Describe();
    // The start before this one only waited and never closed the pop-up. Having been shown is
    // enough for the notice not to come back.
    Launch after = Start(data, "HomeScene");
    EXPECT_TRUE(Strings(after.answers[0], "popups").empty());
}

// The game copied beside assets of its own with a sound that is a named pipe, a font that is a link
// to /dev/zero and a picture claiming 60000 x 60000 pixels: it starts at once, says so on the first
// screen the player reads and in the log, and a tap plays on.
TEST(SimRecordTest, FilesThatCannotBeUsedAreToldOnceAndPlayGoesOn) {
    // The damage below is done to a copy, so the assets that other tests use stay whole.
    TempFolder game;
    fs::create_directories(game / "bin");
    fs::copy_file(fs::path(BRINDLEMOOR_BIN_DIR) / "brindlemoor-sim", game / "bin" / "brindlemoor-sim");
    fs::copy(fs::path(BRINDLEMOOR_TEST_FIXTURES) / ".." / ".." / "assets", game / "assets",
             fs::copy_options::recursive);
    // The original has to go first, since mkfifo fails on a path that already exists. The same
    // holds for the font and its link below.
    fs::remove(game / "assets/sounds/WinCombo.ogg");
    ASSERT_EQ(::mkfifo((game / "assets/sounds/WinCombo.ogg").c_str(), 0600), 0);
    fs::remove(game / "assets/fonts/DejaVuSans-Bold.ttf");
    fs::create_symlink("/dev/zero", game / "assets/fonts/DejaVuSans-Bold.ttf");
    // A whole PNG file whose header claims a picture no device could hold.
    const unsigned char hugePng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0,    0, 0,    13,
                                     'I',  'H', 'D', 'R', 0,    0,    0xEA, 0x60, 0,    0, 0xEA, 0x60,
                                     8,    6,   0,   0,   0,    0x80, 0xD2, 0x75, 0x42, 0, 0,    0,
                                     0,    'I', 'E', 'N', 'D',  0xAE, 0x42, 0x60, 0x82};
    // The length is passed because the data contains zero bytes. Built from the pointer alone, the
    // string would end at the first of them, after 8 bytes.
    WriteFile(game / "assets/sprites/ui/TabOn.png",
              std::string(reinterpret_cast<const char*>(hugePng), sizeof hugePng));

    TempFolder data;
    const auto begun = std::chrono::steady_clock::now();
    // The copied simulator is started by its full path. Its five commands load into home, tap the
    // notice away and then change scene.
    const ToolRun run =
        RunTool((game / "bin" / "brindlemoor-sim").string(),
                {"--start", "LoadingScene", "--data", data.Path().string()},
                "wait 5\npress FileProblems/Background\nwait 0.1\nscene GameScene\nwait 0.5\n");
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(20));
    const auto a = Answers(run.out);
    ASSERT_EQ(a.size(), 5u) << run.out << run.err;
    EXPECT_EQ(At(a[0], "scene").text, "HomeScene");
    EXPECT_TRUE(Says(a[0], "Some of the game's files could not be used")) << a[0].Describe();
    // The same words must appear on the screen and in the log, one line of them for each spoiled
    // file.
    for (const char* file : {"WinCombo.ogg is a named pipe", "DejaVuSans-Bold.ttf is a device",
                             "TabOn.png: the picture has no sensible size"}) {
        EXPECT_TRUE(Says(a[0], file)) << file;
        EXPECT_NE(run.err.find(file), std::string::npos) << run.err;
    }
    // Read from the answer to the press itself, before the next wait, so the notice has to go at
    // once.
    EXPECT_FALSE(Says(a[1], "could not be used")) << "a tap closes it";
    EXPECT_TRUE(Has(Strings(a[1], "buttons"), "StartPlayGame"));
    // The notice belonged to home. Entering another scene in the same run must not bring it up
    // again.
    EXPECT_FALSE(Says(a[4], "could not be used")) << "told once, not on every screen";
    EXPECT_EQ(At(a[4], "scene").text, "GameScene");
}
