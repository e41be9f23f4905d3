// Every screen and pop-up at every shape of window or phone: opened through the simulator's own
// commands and names, then read as a player sees it (LayoutCheck).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "LayoutCheck.h"
#include "Simulator.h"
#include "platform/io/Json.h"
#include "support/TempFolder.h"

namespace {

// The name ends up in the test's own name, where gtest takes only letters, digits and underscores
// and no name twice, so 9:19.5 is written "9x19_5".
struct Shape {
    const char* name;
    int width, height;
};

// Has to stay in the namespace of Shape: gtest finds it by argument-dependent lookup. Without it a
// failing case would show its parameter as raw bytes instead of, say, "1080x1920".
[[maybe_unused]] void PrintTo(const Shape& shape, std::ostream* os) {
    *os << shape.width << "x" << shape.height;
}

// From 9:21 to 21:9, from the smallest phone to a 4K one, and the desktop windows where pop-ups
// were seen cut off.
const Shape kShapes[] = {
    {"9x16", 1080, 1920},       {"9x19_5", 1080, 2340},       {"9x21", 1080, 2520},
    {"small_9x16", 360, 640},   {"4k_9x16", 2160, 3840},      {"desk_518x921", 518, 921},
    {"desk_500x889", 500, 889}, {"desk_388x690", 388, 690},   {"desk_530x943", 530, 943},
    {"tall_420x990", 420, 990}, {"3x4", 1536, 2048},          {"square", 1000, 1000},
    {"4x3", 1600, 1200},        {"wide_1200x700", 1200, 700}, {"16x9", 1920, 1080},
    {"21x9", 2520, 1080},
};

// An entry with no "scene" or "play" command goes on from where the one before it stopped: "store
// bundles" only presses StoreTab1 in the pop-up that "store" has opened. Moving or removing an
// entry can therefore break the ones below it.
struct Screen {
    const char* name;
    // Simulator commands that bring it up, from a scene switch or a level start.
    std::vector<std::string> commands;
};

// Follows a press that opens or changes a pop-up, so that the layout is read after the change and
// not in the middle of it.
const std::string kOpen = "wait 0.8";

// The lessons first, while the fresh record still has them to give.
const std::vector<Screen>& Screens() {
    // One simulator runs the whole list, so values set by an entry stay for the later ones. The
    // four lessons must come before "home", which marks all four tutorials as completed.
    static const std::vector<Screen> screens = {
        {"lesson 1-1", {"play 1 1", "wait 3"}},
        {"lesson 1-2", {"play 1 2", "wait 3"}},
        {"lesson 1-3", {"play 1 3", "wait 3"}},
        {"lesson 1-4", {"play 1 4", "wait 3"}},
        {"loading", {"scene LoadingScene", "wait 0.5"}},
        {"home",
         {"set HasCompletedTutorial1 true", "set HasCompletedTutorial2 true",
          "set HasCompletedTutorial3 true", "set HasCompletedTutorial4 true", "scene HomeScene", "wait 1"}},
        {"home store tab", {"scene HomeScene", "press Tab0", "wait 1"}},
        {"home events tab", {"scene HomeScene", "press Tab2", "wait 1"}},
        {"settings", {"scene HomeScene", "press OpenSettingPopUp", kOpen}},
        {"how to play", {"scene HomeScene", "press OpenHowToPlayPopUp", kOpen}},
        {"how to play, later", {"wait 2.5"}},
        {"how to play, the boosters", {"wait 4"}},
        {"bought on the store tab",
         {"set Gold 5000", "scene HomeScene", "press Tab0", "wait 1", "press GoldProduct4", kOpen}},
        {"store", {"scene HomeScene", "press OpenStorePopUp", kOpen}},
        {"store bundles", {"press StoreTab1", kOpen}},
        {"bought in the store", {"press StorePopUp/GoldProduct5", kOpen}},
        {"themes", {"scene HomeScene", "press OpenThemePopUp", kOpen}},
        {"themes, second tab", {"press ThemeTab1", kOpen}},
        {"map", {"scene HomeScene", "press OpenMapPopUp", kOpen}},
        {"choose level", {"press Location1", kOpen}},
        {"a locked level tapped", {"press Level3", "wait 0.5"}},
        {"lock level", {"scene HomeScene", "press OpenMapPopUp", kOpen, "press Location2", kOpen}},
        {"level", {"play 1 5", "wait 3"}},
        {"deepest level", {"play 6 30", "wait 4"}},
        {"pause", {"play 1 5", "wait 3", "press OpenPausePopUp", kOpen}},
        {"pause themes", {"press PausePopUp/OpenThemePopUp", kOpen}},
        // The banner leads to what it offers (themes, store) while the level is still starting.
        {"the banner's offer as a level starts", {"play 1 5", "wait 0.7", "press AdBanner", "wait 0.6"}},
        {"watch ads", {"play 1 5", "wait 3", "press OpenWatchAdsPopUp", kOpen}},
        {"gift watch ads", {"press WatchAdsPopUp/WatchAds", "wait 5"}},
        {"no ad alert",
         {"ad fail-load", "play 1 5", "wait 3", "press OpenWatchAdsPopUp", kOpen,
          "press WatchAdsPopUp/WatchAds", "wait 2", "ad earn"}},
        {"store in a level", {"play 1 5", "wait 3", "set RewindTurns 0", "press RewindATile", kOpen}},
        {"free items", {"press StorePopUp/Close", "wait 2"}},
        {"victory", {"play 1 5", "wait 3", "raise WinLevel 3", "wait 2"}},
        {"gift chest", {"play 1 5", "wait 3", "set AchievedStarsForChest 9", "raise WinLevel 3", "wait 4"}},
        {"game over", {"play 1 5", "wait 3", "raise LoseLevel", "wait 2.5"}},
    };
    return screens;
}

class LayoutCheckTest : public ::testing::TestWithParam<Shape> {};

}  // namespace

// Runs once per shape and gathers the faults of all the screens before it fails, so one run gives
// the full list for that shape.
TEST_P(LayoutCheckTest, EveryScreenFits) {
    const Shape shape = GetParam();
    // Declared before the simulator and so destroyed after it: the folder outlives its user. Each
    // shape gets a new one, which gives the lessons their fresh record.
    TempFolder data;
    Simulator::Options options;
    options.data = data.Path();
    options.width = shape.width;
    options.height = shape.height;
    options.start = "HomeScene";
    Simulator sim(options);

    std::ostringstream report;
    int count = 0;
    for (const Screen& screen : Screens()) {
        bool reached = true;
        for (const std::string& command : screen.commands) {
            // A command fails only when its answer parses and holds an "error" entry. No answer,
            // or one that does not parse, lets the run go on.
            const auto answer = sim.Run(command);
            auto parsed = answer ? ParseJson(*answer) : std::nullopt;
            if (const JsonValue* error = parsed ? parsed->Find("error") : nullptr) {
                // Records the failure without ending the test, so the screens after this one are
                // still read.
                ADD_FAILURE() << shape.name << " " << screen.name << ": \"" << command
                              << "\": " << error->text;
                reached = false;
                break;
            }
        }
        // The screen now showing is not the one named, and its faults would be reported under the
        // wrong name.
        if (!reached) continue;
        // Check takes no argument and reads what is live, so it must run here, before the next
        // entry's commands change the screen.
        for (const layout_check::Fault& f : layout_check::Check()) {
            ++count;
            report << "  " << screen.name << " at " << shape.name << " (" << shape.width << "x"
                   << shape.height << "): " << f.first << " / " << f.second << ": " << f.what << "\n";
        }
    }
    EXPECT_EQ(count, 0) << count << " faults:\n" << report.str();
}

// The last argument turns the shape's name into the end of the test's name, as in
// Shapes/LayoutCheckTest.EveryScreenFits/9x16, so a single shape can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Shapes, LayoutCheckTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::string(info.param.name);
                         });
