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

struct Launch {
    std::vector<JsonValue> answers;
    ToolRun run;
    double seconds = 0;
};

Launch Start(const TempFolder& data, const std::string& start, const std::string& commands = "wait 1\n") {
    Launch launch;
    const auto begun = std::chrono::steady_clock::now();
    launch.run = RunTool("brindlemoor-sim", {"--start", start, "--data", data.Path().string()}, commands);
    launch.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    EXPECT_EQ(launch.run.exitCode, 0) << launch.run.err;
    launch.answers = Answers(launch.run.out);
    return launch;
}

bool Says(const JsonValue& state, const std::string& words) {
    for (const std::string& text : Strings(state, "texts"))
        if (text.find(words) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(SimRecordTest, AnUnreadableRecordIsToldOnTheFirstScreenOnceAndInTheLog) {
    struct Case {
        const char* name;
        const char* start;
        std::function<void(const fs::path&)> damage;
        const char* keptAs;  // the words that name where it was kept
    };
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
        EXPECT_LT(first.seconds, 5.0) << "the game waited on the record file";
        EXPECT_EQ(Strings(seen, "popups"), std::vector<std::string>{"AlertPopUp"});
        EXPECT_TRUE(Says(seen, "Saved Game"));
        EXPECT_TRUE(Says(seen, "Your saved progress could not be read")) << seen.Describe();
        EXPECT_TRUE(Says(seen, c.keptAs)) << seen.Describe();
        EXPECT_TRUE(Says(seen, "a new game has started"));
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
        EXPECT_EQ(Saved(third.answers[0], "Gold").integer, 25);
        EXPECT_EQ(third.run.err.find("could not be read"), std::string::npos) << third.run.err;
    }
}

TEST(SimRecordTest, ANoticeNotYetSeenIsToldAtTheNextStart) {
    TempFolder data;
    {
        PlayerPrefs prefs(data.Path());
        ASSERT_TRUE(prefs.SetString(SaveStore::key, "not a record"));
    }
    // The game closes on the loading screen, before any screen the player reads.
    Launch closedEarly = Start(data, "LoadingScene", "state\n");
    ASSERT_EQ(closedEarly.answers.size(), 1u);
    EXPECT_TRUE(Strings(closedEarly.answers[0], "popups").empty());
    Launch next = Start(data, "HomeScene");
    ASSERT_EQ(next.answers.size(), 1u);
    EXPECT_TRUE(Says(next.answers[0], "Your saved progress could not be read")) << next.answers[0].Describe();
    Launch after = Start(data, "HomeScene");
    EXPECT_TRUE(Strings(after.answers[0], "popups").empty());
}
