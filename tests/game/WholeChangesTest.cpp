// A purchase, a win and a reward are stored whole: the game killed at any moment around one leaves
// the record as it was before or as it is after, never a part of it. The kills are aimed at the
// writes of the record themselves (the simulator is killed as the first write of the change lands,
// or a moment before or after it), through the real game.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "SimProcess.h"
#include "platform/io/PlayerPrefs.h"
#include "progress/SaveStore.h"
#include "progress/XMLHelper.h"
#include "support/TempFolder.h"

using game_test::SimProcess;

namespace {

// The stored record's document, or empty when there is none.
std::string StoredRecord(const std::filesystem::path& folder) {
    PlayerPrefs prefs(folder, PlayerPrefs::Access::ReadOnly);
    EXPECT_TRUE(prefs.OpenError().empty()) << prefs.OpenError();
    if (!prefs.HasKey(SaveStore::key)) return {};
    auto document = XMLHelper::Decrypt(prefs.GetString(SaveStore::key));
    EXPECT_TRUE(document) << document.ErrorMessage();
    return document ? *document : std::string();
}

struct Change {
    const char* name;
    std::vector<std::string> options;
    std::vector<std::string> setUp;
    std::string command;
};

struct Counts {
    int before = 0, after = 0, torn = 0;
};

std::vector<std::string> Tutorials() {
    std::vector<std::string> lines;
    for (int t = 1; t <= 4; ++t) lines.push_back("set HasCompletedTutorial" + std::to_string(t) + " true");
    return lines;
}

std::vector<Change> Changes() {
    const std::string levels = std::string(BRINDLEMOOR_TEST_FIXTURES) + "/game_levels";
    std::vector<Change> changes;
    // No More Ads: the price, the gold back, three boosters and the advertisements switch.
    changes.push_back({"purchase",
                       {"--start", "HomeScene"},
                       {"wait 1", "set Gold 900", "press OpenStorePopUp", "wait 0.6",
                        "press StorePopUp/StoreTab1", "wait 0.6"},
                       "press StorePopUp/GoldProduct5"});
    // Stars, the chest's stars, the next level unlocked and current, and the victory's gold.
    std::vector<std::string> win = Tutorials();
    for (const char* line : {"play 1 2", "wait 1.5"}) win.push_back(line);
    changes.push_back({"win", {"--levels", levels}, win, "raise CheckGameStatus"});
    // The chest: its gold, its booster and the stars it spends.
    std::vector<std::string> chest = Tutorials();
    for (const char* line :
         {"set AchievedStarsForChest 9", "play 1 2", "wait 1.5", "raise CheckGameStatus", "wait 1.8"})
        chest.push_back(line);
    changes.push_back({"reward", {"--levels", levels}, chest, "press GiftChestPopUp/Collect"});
    return changes;
}

std::vector<std::string> Options(const Change& change, const TempFolder& data) {
    std::vector<std::string> options = change.options;
    for (const char* o : {"--seed", "11"}) options.push_back(o);
    options.push_back("--data");
    options.push_back(data.Path().string());
    return options;
}

bool RunSetUp(SimProcess& sim, const Change& change) {
    for (const std::string& line : change.setUp)
        if (!sim.Send(line)) return false;
    return true;
}

}  // namespace

TEST(WholeChangesTest, KilledInsideAPurchaseAWinOrARewardKeepsAllOrNone) {
    std::mt19937 rng(2026);
    constexpr int KillsEach = 12;
    for (const Change& change : Changes()) {
        SCOPED_TRACE(change.name);
        // What the change stores when nothing stops it (the seed fixes every draw).
        std::string before, after;
        {
            TempFolder data;
            SimProcess sim(Options(change, data));
            ASSERT_TRUE(sim.ok());
            ASSERT_TRUE(RunSetUp(sim, change));
            before = StoredRecord(data.Path());
            ASSERT_TRUE(sim.Send(change.command));
            // A button acts on the frame after it is released.
            ASSERT_TRUE(sim.Send("wait 0.1"));
            after = StoredRecord(data.Path());
            ASSERT_TRUE(before != after) << "the change stored nothing";
        }
        Counts counts;
        for (int k = 0; k < KillsEach; ++k) {
            TempFolder data;
            SimProcess sim(Options(change, data));
            ASSERT_TRUE(sim.ok());
            ASSERT_TRUE(RunSetUp(sim, change));
            ASSERT_TRUE(StoredRecord(data.Path()) == before);
            const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
            ASSERT_GE(watch, 0);
            ASSERT_GE(inotify_add_watch(watch, data.Path().c_str(), IN_MOVED_TO | IN_CLOSE_WRITE), 0);
            sim.SendOnly(change.command);
            sim.SendOnly("wait 0.1");
            // Half the kills land as the record's first write does, the rest up to 3 ms after the
            // command was sent, before or after that write.
            if (k % 2 == 0) {
                pollfd fd{watch, POLLIN, 0};
                ::poll(&fd, 1, 2000);
                std::this_thread::sleep_for(std::chrono::microseconds(rng() % 400));
            } else {
                std::this_thread::sleep_for(std::chrono::microseconds(rng() % 3000));
            }
            ::kill(sim.Pid(), SIGKILL);
            ::close(watch);
            int status = 0;
            ASSERT_EQ(::waitpid(sim.Pid(), &status, 0), sim.Pid());
            const std::string stored = StoredRecord(data.Path());
            if (stored == before)
                ++counts.before;
            else if (stored == after)
                ++counts.after;
            else
                ++counts.torn;
        }
        std::printf("%s: %d kills, %d found the record before, %d after, %d part of it\n", change.name,
                    KillsEach, counts.before, counts.after, counts.torn);
        EXPECT_EQ(counts.torn, 0) << "a kill kept part of the " << change.name;
        EXPECT_EQ(counts.before + counts.after, KillsEach);
    }
}
