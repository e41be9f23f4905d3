// Taps as a player's fingers land them, through brindlemoor-sim: twice on a close control, on a
// pop-up while it fades, on the game screen a moment before a pop-up opens over it. After each the
// pop-up stacks and the game must be as one tap would leave them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/SimProcess.h"
#include "support/SimAnswers.h"

using game_test::SimProcess;
using namespace sim_answers;

namespace {

double Num(const JsonValue& v) {
    return v.kind == JsonValue::Kind::Integer ? static_cast<double>(v.integer) : v.number;
}

std::string Join(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
}

// The simulator with every lesson done, unless the test wants them.
class Player {
  public:
    explicit Player(std::vector<std::string> options = {}, bool lessonsDone = true) : _sim(options) {
        EXPECT_TRUE(_sim.ok());
        if (lessonsDone)
            for (int i = 1; i <= 4; ++i) Do("set HasCompletedTutorial" + std::to_string(i) + " true");
    }

    JsonValue Do(const std::string& command) {
        auto answer = _sim.Send(command);
        return answer ? *answer : JsonValue{};
    }
    JsonValue State() { return Do("state"); }
    std::vector<std::string> Popups() { return Strings(State(), "popups"); }

    // The element's place on screen; a failure when there is none.
    JsonValue Where(const std::string& name) {
        const JsonValue where = At(Do("where " + name), "where");
        if (where.kind != JsonValue::Kind::Object) ADD_FAILURE() << "no " << name << " on screen";
        return where;
    }
    // Its centre, as touch takes it.
    std::string Centre(const std::string& name) {
        const JsonValue w = Where(name);
        if (w.kind != JsonValue::Kind::Object) return "0 0";
        return std::to_string(Num(At(w, "x")) + Num(At(w, "w")) / 2) + " " +
               std::to_string(Num(At(w, "y")) + Num(At(w, "h")) / 2);
    }
    void Touch(const std::string& point) { Do("touch " + point); }

    // Taps free tiles one after another, a few frames apart, until count are taken; with distinct,
    // never a type that is already in the tray.
    void PickFree(int count, bool distinct = false) {
        for (int i = 0; i < count; ++i) {
            const JsonValue state = State();
            std::vector<std::string> inTray;
            for (const JsonValue& t : At(state, "stack").items) inTray.push_back(At(t, "type").text);
            const JsonValue* free = nullptr;
            for (const JsonValue& t : At(state, "board").items)
                if (At(t, "pickable").boolean && !(distinct && Has(inTray, At(t, "type").text))) {
                    free = &t;
                    break;
                }
            if (!free) {
                ADD_FAILURE() << "no free tile left after " << i << " picks";
                return;
            }
            Do("tap " + std::to_string(At(*free, "id").integer));
            Do("frames 3");
        }
    }
    // Level 1-5 dealt anew: the type of each tile in board order from the size of the board.
    std::size_t Deal(const std::function<std::string(std::size_t index, std::size_t size)>& typeOf) {
        Do("play 1 5");
        const std::size_t size = At(Do("wait 2.5"), "board").items.size();
        std::vector<std::string> types;
        for (std::size_t i = 0; i < size; ++i) types.push_back(typeOf(i, size));
        Do("deal " + Join(types));
        return size;
    }
    // Won with one type; lost with the tray filled by seven types.
    void WinLevel() {
        PickFree(static_cast<int>(Deal([](std::size_t, std::size_t) { return "Tile1"; })));
    }
    void LoseLevel() {
        Deal([](std::size_t i, std::size_t) { return "Tile" + std::to_string(i % 20 + 1); });
        PickFree(7, true);
    }

  private:
    SimProcess _sim;
};

const std::string kLessonOne = "Tap three matching tiles\nto clear them!";

}  // namespace

TEST(PopUpTaps, ASecondTapOnAClosingAlertLeavesTheGameOverUnderItOpen) {
    Player p;
    p.Do("net off");
    p.LoseLevel();
    p.Do("wait 2");
    ASSERT_EQ(p.Popups(), std::vector<std::string>{"GameOverPopUp"});
    p.Do("press GameOverPopUp/Revive");
    p.Do("wait 0.6");
    ASSERT_EQ(p.Popups(), (std::vector<std::string>{"GameOverPopUp", "AlertPopUp"}));

    const std::string close = p.Centre("AlertPopUp/Close");
    p.Touch(close);
    p.Do("wait 0.42");
    for (int i = 0; i < 4; ++i) {
        p.Touch(close);
        p.Do("wait 0.1");
    }
    p.Do("wait 0.5");
    const JsonValue state = p.State();
    EXPECT_EQ(Strings(state, "popups"), std::vector<std::string>{"GameOverPopUp"});
    EXPECT_EQ(At(state, "panels").items.size(), 1u);
    EXPECT_EQ(At(state, "gameState").text, "NotPlaying");
    EXPECT_EQ(At(state, "stack").items.size(), 7u);

    // The board under the game over is still: a tap takes nothing off it.
    const std::size_t onBoard = At(state, "board").items.size();
    p.PickFree(1);
    p.Do("wait 0.5");
    EXPECT_EQ(At(p.State(), "board").items.size(), onBoard);
    EXPECT_EQ(At(p.State(), "stack").items.size(), 7u);
}

TEST(PopUpTaps, AnAlertArrivingAfterTheFirstLessonStartedDrawsAboveItAndTheLessonWaits) {
    Player p({}, false);
    p.Do("ad close");
    p.Do("play 1 1");
    p.Do("wait 0.3");
    p.Do("press OpenWatchAdsPopUp");
    p.Do("wait 0.5");
    p.Do("press WatchAdsPopUp/WatchAds");
    // The advertisement closes early; the "no reward" alert follows after the lesson began.
    p.Do("wait 3");
    ASSERT_EQ(p.Popups(), std::vector<std::string>{"AlertPopUp"});
    const JsonValue close = p.Where("AlertPopUp/Close");
    EXPECT_FALSE(At(close, "covered").boolean);
    EXPECT_TRUE(At(close, "interactable").boolean);
    EXPECT_GT(Num(At(close, "opacity")), 0.9);
    EXPECT_FALSE(Has(Strings(p.State(), "texts"), kLessonOne)) << "the lesson's words wait under the alert";

    p.Do("press AlertPopUp/Close");
    p.Do("wait 0.7");
    EXPECT_TRUE(p.Popups().empty());
    EXPECT_TRUE(Has(Strings(p.State(), "texts"), kLessonOne)) << "the lesson carries on";
}

TEST(PopUpTaps, APauseOpenedBeforeALessonShowsStaysAboveIt) {
    struct Case {
        int level;
        int lessonsDone;
        // Something of the lesson that shows once the pause has gone.
        std::function<bool(Player&)> lessonShows;
    };
    const Case cases[] = {
        {1, 0, [](Player& p) { return Has(Strings(p.State(), "texts"), kLessonOne); }},
        {3, 2, [](Player& p) { return Num(At(p.Where("TutorialUseAHint"), "opacity")) > 0.9; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level 1-" + std::to_string(c.level));
        Player p({}, false);
        for (int i = 1; i <= c.lessonsDone; ++i)
            p.Do("set HasCompletedTutorial" + std::to_string(i) + " true");
        p.Do("play 1 " + std::to_string(c.level));
        p.Do("wait 0.2");
        p.Do("press OpenPausePopUp");
        p.Do("wait 1.5");
        ASSERT_EQ(p.Popups(), std::vector<std::string>{"PausePopUp"});
        EXPECT_FALSE(At(p.Where("PausePopUp/Close"), "covered").boolean);
        EXPECT_FALSE(c.lessonShows(p));
        p.Do("press PausePopUp/Close");
        p.Do("wait 0.7");
        EXPECT_TRUE(p.Popups().empty());
        EXPECT_TRUE(c.lessonShows(p));
    }
}

TEST(PopUpTaps, NothingOpensBetweenADecidedLevelAndItsResult) {
    struct Case {
        const char* what;
        bool win;
        const char* result;
    };
    for (const Case& c : {Case{"won", true, "VictoryPopUp"}, Case{"lost", false, "GameOverPopUp"}}) {
        SCOPED_TRACE(c.what);
        Player p;
        c.win ? p.WinLevel() : p.LoseLevel();
        // In the second before the result: the pause button, and a store from our banner.
        p.Do("press OpenPausePopUp");
        p.Do("raise OpenAdvertisedPlace 2");
        p.Do("wait 2.5");
        EXPECT_EQ(p.Popups(), std::vector<std::string>{c.result});
        EXPECT_EQ(At(p.State(), "panels").items.size(), 1u);
    }
}

TEST(PopUpTaps, NextLevelTappedJustBeforeTheChestOpensWaitsForTheChest) {
    Player p;
    p.Do("set AchievedStarsForChest 9");
    p.WinLevel();
    for (int i = 0; i < 200 && p.Popups().empty(); ++i) p.Do("frames 1");
    ASSERT_EQ(p.Popups(), std::vector<std::string>{"VictoryPopUp"});
    // The chest opens 0.5 s after the victory; this tap's action comes a moment after it.
    p.Do("wait 0.4");
    p.Do("press VictoryPopUp/GoNextLevel");
    p.Do("wait 1");
    EXPECT_EQ(p.Popups(), (std::vector<std::string>{"VictoryPopUp", "GiftChestPopUp"}));
    EXPECT_EQ(At(p.State(), "panels").items.size(), 2u);
    EXPECT_TRUE(At(p.State(), "board").items.empty()) << "still the level just won";

    p.Do("press GiftChestPopUp/Collect");
    p.Do("wait 1");
    EXPECT_EQ(p.Popups(), std::vector<std::string>{"VictoryPopUp"});
    p.Do("press VictoryPopUp/GoNextLevel");
    p.Do("wait 1");
    const JsonValue state = p.State();
    EXPECT_TRUE(Strings(state, "popups").empty());
    EXPECT_EQ(At(At(state, "level"), "levelID").integer, 6);
}

TEST(PopUpTaps, ALevelTappedWhileTheLevelChoiceClosesStartsNothing) {
    for (const char* delay : {"frames 0", "frames 2", "wait 0.05", "wait 0.15", "wait 0.3"}) {
        SCOPED_TRACE(delay);
        Player p({"--start", "HomeScene"});
        p.Do("press OpenMapPopUp");
        p.Do("wait 0.6");
        p.Do("press Location1");
        p.Do("wait 0.6");
        ASSERT_EQ(p.Popups(), (std::vector<std::string>{"MapPopUp", "ChooseLevelPopUp"}));
        const std::string first = p.Centre("ChooseLevelPopUp/Level1");
        const std::string locked = p.Centre("ChooseLevelPopUp/Level12");
        p.Do("press ChooseLevelPopUp/Close");
        p.Do(delay);
        p.Touch(first);
        p.Touch(locked);
        p.Do("wait 1");
        const JsonValue state = p.State();
        EXPECT_EQ(At(state, "scene").text, "HomeScene");
        EXPECT_EQ(Strings(state, "popups"), std::vector<std::string>{"MapPopUp"});
        EXPECT_EQ(sim_answers::Saved(state, "CurrentLevelID").integer, 1);
    }
}

TEST(PopUpTaps, NoBoosterOrPauseActsOnceTheLevelIsDecided) {
    for (bool trayFull : {true, false}) {
        SCOPED_TRACE(trayFull ? "seven in the tray" : "the board empty, three unmatched in the tray");
        Player p;
        if (trayFull) {
            p.LoseLevel();
        } else {
            const std::size_t size = p.Deal([](std::size_t i, std::size_t n) {
                return i + 3 < n ? std::string("Tile1") : "Tile" + std::to_string(n - i + 1);
            });
            p.PickFree(static_cast<int>(size));
        }
        const JsonValue decided = p.State();
        for (const char* button : {"RewindATile", "UseAHint", "ReloadLevel", "OpenPausePopUp"})
            p.Do(std::string("press ") + button);
        p.Do("wait 2.5");
        const JsonValue state = p.State();
        EXPECT_EQ(Strings(state, "popups"), std::vector<std::string>{"GameOverPopUp"});
        for (const char* field : {"RewindTurns", "HintTurns", "ReloadTurns"})
            EXPECT_EQ(sim_answers::Saved(state, field).integer, sim_answers::Saved(decided, field).integer)
                << field;
        EXPECT_EQ(At(state, "stack").items.size(), At(decided, "stack").items.size());
        EXPECT_EQ(At(state, "board").items.size(), At(decided, "board").items.size());
    }
}

TEST(PopUpTaps, APauseOpenDuringTheIntroHoldsTheBoardAndItsButtonsPickNothing) {
    Player p;
    p.Do("play 1 10");
    p.Do("wait 0.3");
    p.Do("press OpenPausePopUp");
    p.Do("wait 2.5");
    EXPECT_EQ(At(p.State(), "gameState").text, "NotPlaying");
    const std::size_t onBoard = At(p.State(), "board").items.size();
    p.PickFree(1);
    p.Do("wait 0.5");
    EXPECT_TRUE(At(p.State(), "stack").items.empty());

    // Continue, twice as a finger does: the pause closes, and nothing under the button is taken.
    const std::string cont = p.Centre("PausePopUp/Continue");
    p.Touch(cont);
    p.Do("wait 0.2");
    p.Touch(cont);
    p.Do("wait 0.8");
    const JsonValue state = p.State();
    EXPECT_TRUE(Strings(state, "popups").empty());
    EXPECT_EQ(At(state, "gameState").text, "Playing");
    EXPECT_TRUE(At(state, "stack").items.empty());
    EXPECT_EQ(At(state, "board").items.size(), onBoard);
}

TEST(PopUpTaps, ARewardReportedAfterItsAdvertisementClosedIsStillPaidOnce) {
    Player p;
    p.Do("ad late-reward");
    p.Do("play 1 10");
    p.Do("wait 2.5");
    p.Do("press OpenWatchAdsPopUp");
    p.Do("wait 0.6");
    p.Do("press WatchAdsPopUp/WatchAds");
    p.Do("wait 6");
    JsonValue state = p.State();
    EXPECT_EQ(At(At(state, "ads"), "rewardedEarned").integer, 1);
    EXPECT_TRUE(Has(Strings(state, "popups"), "GiftWatchAdsPopUp"));
    const auto before = WriteJson(At(state, "saved"));
    p.Do("press GiftWatchAdsPopUp/Collect");
    p.Do("wait 1");
    EXPECT_NE(WriteJson(At(p.State(), "saved")), before) << "the gift is paid";
    const auto after = WriteJson(At(p.State(), "saved"));
    p.Do("wait 8");
    state = p.State();
    EXPECT_FALSE(Has(Strings(state, "popups"), "GiftWatchAdsPopUp")) << "and only once";
    EXPECT_EQ(WriteJson(At(state, "saved")), after);
}

// Every pop-up of both scenes, opened over its scene or over another pop-up: its close control
// tapped once, or tapped again and again while it closes with every other control of it tapped
// too, must leave the same stacks, panels, game and record.
namespace {

struct PopUpCase {
    const char* name;
    std::vector<std::string> options;
    // Up to the open pop-up; "win", "lose" play level 1-5 out.
    std::vector<std::string> open;
    std::string popUp;
    std::string close;
};

std::ostream& operator<<(std::ostream& out, const PopUpCase& c) {
    return out << c.name;
}

const std::vector<std::string> kGame = {"play 1 10", "wait 2.5"};
const std::vector<std::string> kHome = {"--start", "HomeScene"};

std::vector<std::string> InGame(std::vector<std::string> then) {
    std::vector<std::string> all = kGame;
    all.insert(all.end(), then.begin(), then.end());
    return all;
}

const PopUpCase kPopUps[] = {
    {"Pause", {}, InGame({"press OpenPausePopUp"}), "PausePopUp", "PausePopUp/Close"},
    {"WatchAds", {}, InGame({"press OpenWatchAdsPopUp"}), "WatchAdsPopUp", "WatchAdsPopUp/Close"},
    {"StoreFromABanner", {}, InGame({"raise OpenAdvertisedPlace 2"}), "StorePopUp", "StorePopUp/Close"},
    {"StoreOverPause",
     {},
     InGame({"press OpenPausePopUp", "wait 0.6", "raise OpenAdvertisedPlace 2"}),
     "StorePopUp",
     "StorePopUp/Close"},
    {"ThemesOverPause",
     {},
     InGame({"press OpenPausePopUp", "wait 0.6", "press PausePopUp/OpenThemePopUp"}),
     "ThemePopUp",
     "ThemePopUp/Close"},
    {"FreeItems",
     {},
     InGame({"set RewindTurns 0", "press RewindATile", "wait 0.6", "press StorePopUp/Close", "wait 0.9"}),
     "FreeItemsPopUp",
     "FreeItemsPopUp/Close"},
    {"AlertOverWatchAds",
     {},
     {"net off", "play 1 10", "wait 2.5", "press OpenWatchAdsPopUp", "wait 0.6",
      "press WatchAdsPopUp/WatchAds"},
     "AlertPopUp",
     "AlertPopUp/Close"},
    {"GiftForAnAdvertisement",
     {},
     InGame({"press OpenWatchAdsPopUp", "wait 0.6", "press WatchAdsPopUp/WatchAds", "wait 4.5"}),
     "GiftWatchAdsPopUp",
     "GiftWatchAdsPopUp/Collect"},
    {"Victory", {}, {"win", "wait 2"}, "VictoryPopUp", "VictoryPopUp/GoNextLevel"},
    {"GiftChestOverVictory",
     {},
     {"set AchievedStarsForChest 9", "win", "wait 2.5"},
     "GiftChestPopUp",
     "GiftChestPopUp/Collect"},
    {"GameOver", {}, {"lose", "wait 2.5"}, "GameOverPopUp", "GameOverPopUp/Restart"},
    {"Settings", kHome, {"press OpenSettingPopUp"}, "SettingPopUp", "SettingPopUp/Close"},
    {"HowToPlay", kHome, {"press OpenHowToPlayPopUp"}, "HowToPlayPopUp", "HowToPlayPopUp/Close"},
    {"HowToPlayOverSettings",
     kHome,
     {"press OpenSettingPopUp", "wait 0.6", "press SettingPopUp/OpenHowToPlayPopUp"},
     "HowToPlayPopUp",
     "HowToPlayPopUp/Close"},
    {"ThemesOverSettings",
     kHome,
     {"press OpenSettingPopUp", "wait 0.6", "press SettingPopUp/OpenThemePopUp"},
     "ThemePopUp",
     "ThemePopUp/Close"},
    {"HomeStore", kHome, {"press OpenStorePopUp"}, "StorePopUp", "StorePopUp/Close"},
    {"HomeThemes", kHome, {"press OpenThemePopUp"}, "ThemePopUp", "ThemePopUp/Close"},
    {"Map", kHome, {"press OpenMapPopUp"}, "MapPopUp", "MapPopUp/Close"},
    {"LevelChoiceOverMap",
     kHome,
     {"press OpenMapPopUp", "wait 0.6", "press Location1"},
     "ChooseLevelPopUp",
     "ChooseLevelPopUp/Close"},
    {"LockedMapOverMap",
     kHome,
     {"press OpenMapPopUp", "wait 0.6", "press Location2"},
     "LockLevelPopUp",
     "LockLevelPopUp/Close"},
};

// What one close must leave; the board and tray are left out, since a tap that lands on the board
// after the close is play.
std::string Outcome(const JsonValue& state) {
    std::string out;
    for (const char* field : {"scene", "popups", "gameState", "level", "saved", "links"})
        out += std::string(field) + " " + WriteJson(At(state, field)) + "\n";
    const JsonValue& ads = At(state, "ads");
    return out + "panels " + std::to_string(At(state, "panels").items.size()) + "\ninterstitials " +
           WriteJson(At(ads, "interstitialsShown")) + ", rewarded " + WriteJson(At(ads, "rewardedShown"));
}

void Open(Player& p, const PopUpCase& c) {
    for (const std::string& command : c.open) {
        if (command == "win")
            p.WinLevel();
        else if (command == "lose")
            p.LoseLevel();
        else
            p.Do(command);
    }
    p.Do("wait 0.6");
}

class EveryPopUp : public ::testing::TestWithParam<PopUpCase> {};

}  // namespace

TEST_P(EveryPopUp, ClosesOnceHoweverItsControlsAreTappedWhileItCloses) {
    const PopUpCase& c = GetParam();
    std::string once;
    {
        Player p(c.options);
        Open(p, c);
        ASSERT_TRUE(Has(p.Popups(), c.popUp)) << "it did not open";
        p.Do("press " + c.close);
        p.Do("wait 1.5");
        once = Outcome(p.State());
    }

    Player p(c.options);
    Open(p, c);
    ASSERT_TRUE(Has(p.Popups(), c.popUp));
    // Every other control of the pop-up, where a finger would find it.
    std::vector<std::string> others;
    for (const std::string& name : Strings(p.State(), "buttons")) {
        const std::string path = c.popUp + "/" + name;
        if (path == c.close) continue;
        if (At(p.Do("where " + path), "where").kind == JsonValue::Kind::Object)
            others.push_back(p.Centre(path));
    }
    const std::string close = p.Centre(c.close);
    p.Touch(close);
    // Each touch takes two frames; the close acts six frames after the first.
    int frames = 2;
    for (const std::string& point : others) {
        p.Touch(point);
        frames += 2;
    }
    // Up to 0.5 s: at 0.6 s it has gone (0.1 s until the close acts, 0.5 s of closing), and a tap
    // there is the screen's below.
    for (int at = 6; at <= 30; at += 6) {
        if (at > frames) {
            p.Do("frames " + std::to_string(at - frames));
            frames = at;
        }
        p.Touch(close);
        frames += 2;
    }
    p.Do("wait 1.5");
    EXPECT_EQ(Outcome(p.State()), once) << others.size() << " other controls tapped";
}

INSTANTIATE_TEST_SUITE_P(PopUpTaps, EveryPopUp, ::testing::ValuesIn(kPopUps),
                         [](const ::testing::TestParamInfo<PopUpCase>& info) { return info.param.name; });
