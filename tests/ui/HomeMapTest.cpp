// The home screen and its map and level choice, built from the shipped layouts over the small
// levels of fixtures/game_levels (map 1 of six levels, map 2 of one), run headless.
#include <gtest/gtest.h>

#include <memory>

#include "ads/AdmobController.h"
#include "app/GameApp.h"
#include "app/LayoutScenes.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/World.h"
#include "platform/io/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "progress/GameManager.h"
#include "progress/PlayerPrefsManager.h"
#include "progress/WorldMapProgress.h"
#include "support/TempFolder.h"
#include "ui/AlertPopUp.h"
#include "ui/ChooseLevelPopUp.h"
#include "ui/HomeScene.h"
#include "ui/MapPopUp.h"
#include "ui/NormalButton.h"

namespace {

// Runs the home screen headless and checks its tabs, store, map and level choice both on screen
// and in the saved data. Each test boots the game on an empty temporary data folder and the
// fixture levels, prepares the saved progress, and then calls LoadHome, which fills the home
// pointer that the checks use. Press sends real taps and waits for the button's action. World,
// mounts and data folder are global, so they are cleared on both sides of a test.
class HomeMapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        World::Reset();
        Resources::ClearMounts();
        backend = std::make_unique<HeadlessBackend>(1080, 1920);
        GameApp::Boot({data.Path(), std::string(BRINDLEMOOR_TEST_FIXTURES) + "/game_levels", 1});
        // The controller is reached through a shared instance, so presses counted by an earlier
        // test could shift which press is the third.
        AdmobController::Instance()->interstitialPacing = {};
    }
    void TearDown() override {
        World::Reset();
        Resources::ClearMounts();
        // Lets go of the test's data folder before the TempFolder member is destroyed with the
        // fixture.
        PlayerPrefsManager::UseDataFolder(std::nullopt);
    }
    static SavedData& Saved() { return PlayerPrefsManager::Instance()->SavedData(); }
    static WorldMap& World1() { return *Saved().WorldMap(); }
    void LoadHome() {
        World::Current().LoadSceneImmediate(LayoutScenes::HomeSceneName);
        // One frame lets the scene do its first-frame work, such as choosing the tab that starts
        // on.
        backend->RunFrame();
        home = World::Current().FindObjectOfType<HomeScene>();
        ASSERT_NE(home, nullptr);
    }
    static GameObject* Named(const std::string& name) { return World::Current().Find(name); }
    // A tap on the element's centre, then the button's tenth of a second and a little more.
    void Press(GameObject* o) {
        ASSERT_NE(o, nullptr);
        const Rect r = o->GetComponent<RectTransform>()->ScreenRect();
        backend->Tap({r.x + r.width / 2, r.y + r.height / 2});
        backend->RunFrames(30);
    }
    // Looks at direct children only and gives null when none has the name, so deeper parts are
    // reached by nested calls, as in Child(Child(first, "Stars"), "Label").
    static GameObject* Child(GameObject* o, const std::string& name) {
        for (Transform* t : o->transform().children())
            if (t->gameObject()->name == name) return t->gameObject();
        return nullptr;
    }
    static std::string Label(GameObject* o) { return o->GetComponent<Text>()->text; }

    TempFolder data;
    std::unique_ptr<HeadlessBackend> backend;
    HomeScene* home = nullptr;
};

}  // namespace

TEST_F(HomeMapTest, ThePlayButtonAsksForAnInterstitialOnEveryThirdPressOfTheRun) {
    LoadHome();
    std::vector<int> counts;
    for (int press = 1; press <= 6; ++press) {
        // A press leaves for the game scene, so home is loaded again for the next round; the
        // counts live in the controller and survive that.
        if (World::Current().activeScene() != LayoutScenes::HomeSceneName) LoadHome();
        home->StartPlayGame();
        counts.push_back(
            AdmobController::Instance()->interstitialPacing.counts[InterstitialMoment::PlayPressed]);
        backend->RunFrame();
        EXPECT_EQ(World::Current().activeScene(), "GameScene") << "press " << press << " plays at once";
    }
    // The third press brings the count back to 0, so two rounds of three read 1, 2, 0 twice.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 0, 1, 2, 0}));
}

TEST_F(HomeMapTest, TabsSwitchLooksBackgroundAndDustAndTheEventsTabSaysItIsComing) {
    LoadHome();
    ASSERT_EQ(home->_toggles.size(), 3u);
    EXPECT_EQ(home->SelectedTab(), 1) << "the tab that starts on is chosen on the first frame";
    GameObject* dust = Named("DustParticles");
    ASSERT_NE(dust, nullptr);
    EXPECT_TRUE(dust->activeSelf());
    // Children 1 and 3 of a toggle are on for the chosen tab and child 2 for the others, so both
    // the new tab and the one left behind are checked.
    auto look = [&](int tab, int child) {
        return home->_toggles[tab]->transform().GetChild(child)->gameObject()->activeSelf();
    };

    Press(Named("Tab2"));
    EXPECT_EQ(home->SelectedTab(), 2);
    EXPECT_TRUE(look(2, 1) && !look(2, 2) && look(2, 3));
    EXPECT_TRUE(!look(1, 1) && look(1, 2) && !look(1, 3));
    EXPECT_FALSE(dust->activeSelf());
    EXPECT_EQ(home->_backgroundImage->sprite, home->_backgroundSprites[2]);
    ASSERT_EQ(home->OpenPopUpCount(), 1);
    auto* alert = home->_alertPopUp->GetComponent<AlertPopUp>();
    EXPECT_EQ(alert->_titleText->text, "Attention");
    EXPECT_EQ(alert->_descriptionText->text,
              "This feature is still in development.\nWait for the upcoming version!");

    home->CloseTopmostPopup();
    // Gives the pop-up time to close, so that the next tap lands on the tab.
    backend->RunFrames(40);
    Press(Named("Tab0"));
    // Dust belongs to tab 1 alone: it stays off when going from tab 2 to tab 0.
    EXPECT_FALSE(dust->activeSelf());
    EXPECT_TRUE(Named("GoldProduct0")->activeInHierarchy()) << "the store tab shows the gold products";
    EXPECT_TRUE(home->NoPopUpOpened());
    Press(Named("Tab1"));
    EXPECT_TRUE(dust->activeSelf());
}

TEST_F(HomeMapTest, AGoldProductIsBoughtByTheStoreRuleAndTheLabelFollows) {
    // The hint pack: 60 gold for 3 hints and 1 to 5 gold back.
    Saved().SetGold(60);
    LoadHome();
    Press(Named("Tab0"));
    const int hints = Saved().HintTurns();
    Press(Named("GoldProduct1"));
    // The 60 gold are exactly the price, so 60 - 60 leaves nothing and what is read here is the
    // gold given back. It varies from 1 to 5, so the later checks use the value read and not a
    // fixed one.
    const int gold = Saved().Gold();
    EXPECT_GE(gold, 1);
    EXPECT_LE(gold, 5);
    EXPECT_EQ(Saved().HintTurns(), hints + 3);
    EXPECT_EQ(home->_goldText->text, std::to_string(gold));
    auto* alert = home->_alertPopUp->GetComponent<AlertPopUp>();
    EXPECT_EQ(alert->_descriptionText->text,
              "Thank you for buying the Hint Pack!\nYou got 3 hints and " + std::to_string(gold) + " gold.")
        << "the thanks say what was bought and what it brought";
    home->CloseTopmostPopup();
    backend->RunFrames(40);
    // At most 5 gold are left against a price of 60, so the second purchase has to be refused.
    Press(Named("GoldProduct1"));
    EXPECT_EQ(Saved().Gold(), gold) << "not enough: nothing changes";
    EXPECT_EQ(alert->_descriptionText->text, "You don't have enough gold to buy!");
}

TEST_F(HomeMapTest, TheMapShowsStarsLocksAndTheCurrentMapAndTheLevelChoiceItsLevels) {
    WorldMap& world = World1();
    world.GetMap(1)->GetMapLevel(1)->SetAchievedStars(2);
    world.GetMap(1)->GetMapLevel(2)->Unlock();
    // The edits above were made on the live map object; setting it again passes them through the
    // saved data's own setter.
    Saved().SetWorldMap(Saved().WorldMap());
    GameManager::Instance()->SetLevelID(2);
    LoadHome();
    home->OpenMapPopUp();
    backend->RunFrames(30);
    EXPECT_TRUE(home->currentPanels.empty()) << "the map opens without a panel";
    GameObject* first = Named("Location1");
    GameObject* second = Named("Location2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Label(Child(first, "Name")), "Electrical");
    // Map 1 has six levels of three stars, so 18 in all, and 2 were given to level 1 above.
    EXPECT_EQ(Label(Child(Child(first, "Stars"), "Label")), "2/18");
    EXPECT_TRUE(Child(first, "Current")->activeSelf());
    EXPECT_FALSE(Child(first, "Lock1")->activeSelf());
    EXPECT_EQ(Label(Child(second, "Name")), "Reactor");
    // The map's button is off while it is locked, yet its lock is pressed below and has to answer
    // with a message of its own.
    EXPECT_FALSE(second->GetComponent<Button>()->interactable);
    EXPECT_FALSE(Child(second, "Stars")->activeSelf());
    EXPECT_TRUE(Child(second, "Lock2")->activeSelf());
    EXPECT_FALSE(Child(second, "Current")->activeSelf());
    EXPECT_TRUE(Child(Named("Location6"), "Lock6")->activeSelf()) << "a map with no levels shows locked";
    EXPECT_EQ(Label(Named("CurrentLocation")), "1 - 2");

    // The locked map's lock brings its message.
    Press(Child(second, "Lock2"));
    // The map stays open underneath, so the message makes two.
    ASSERT_EQ(home->OpenPopUpCount(), 2);
    EXPECT_EQ(home->currentPopups.back()->name, "LockLevelPopUp");
    home->CloseTopmostPopup();
    backend->RunFrames(40);

    Press(first);
    ASSERT_EQ(home->OpenPopUpCount(), 2);
    EXPECT_EQ(home->currentPopups.back()->name, "ChooseLevelPopUp");
    GameObject* level1 = Named("Level1");
    ASSERT_NE(level1, nullptr);
    GameObject* row = Child(Child(level1, "Unlocked"), "Stars");
    std::vector<bool> earned;
    for (Transform* slot : row->transform().children())
        earned.push_back(Child(slot->gameObject(), "Earned")->activeSelf());
    // Two stars were saved for level 1, so the first two slots are filled and the third is not.
    EXPECT_EQ(earned, (std::vector<bool>{true, true, false}));
    GameObject* level3 = Named("Level3");
    EXPECT_FALSE(level3->GetComponent<NormalButton>()->enabled()) << "a locked level cannot be pressed";
    EXPECT_TRUE(Child(level3, "Locked")->activeSelf());
    auto* choose = home->_chooseLevelPopUp->GetComponent<ChooseLevelPopUp>();
    ASSERT_NE(choose->_hintText.get(), nullptr);
    EXPECT_EQ(choose->_hintText->text, "");
    Press(level3);
    // The tap on the locked level must not start play, only fill the hint that was empty a moment
    // ago.
    EXPECT_EQ(World::Current().activeScene(), LayoutScenes::HomeSceneName);
    EXPECT_EQ(choose->_hintText->text, "Win level 2 to open level 3") << "a locked level answers a tap";

    Press(Named("Level2"));
    EXPECT_EQ(Saved().CurrentLevelID(), 2);
    EXPECT_EQ(World::Current().activeScene(), "GameScene");
}

TEST_F(HomeMapTest, ChoosingAMapNeverLeavesTheCurrentLevelLockedInIt) {
    WorldMap& world = World1();
    // Leaves level 6 of map 1 locked, which makes 5 the highest level open there.
    for (int id = 1; id <= 5; ++id) world.GetMap(1)->GetMapLevel(id)->Unlock();
    world.GetMap(2)->Unlock();
    Saved().SetWorldMap(Saved().WorldMap());
    struct Case {
        int currentMap, currentLevel, chosen, level;
    };
    // From 1-5 to map 2 gives 1, its only level; staying on map 1 keeps 5; coming from 2-1 gives
    // map 1's highest open level, 5; and 1-6, still locked, falls back to 5.
    for (const Case& c : {Case{1, 5, 2, 1}, Case{1, 5, 1, 5}, Case{2, 1, 1, 5}, Case{1, 6, 1, 5}})
        EXPECT_EQ(WorldMapProgress::LevelOnChoosingMap(world, {c.currentMap, c.currentLevel}, c.chosen),
                  c.level)
            << c.currentMap << "-" << c.currentLevel << " choosing map " << c.chosen;
    EXPECT_EQ(WorldMapProgress::LevelOnChoosingMap(world, {1, 5}, 7), 1) << "a map that is not there";

    GameManager::Instance()->SetLevelID(5);
    LoadHome();
    home->OpenMapPopUp();
    backend->RunFrames(30);
    Press(Named("Location2"));
    EXPECT_EQ(home->currentPopups.back()->name, "ChooseLevelPopUp");
    // The map changes as soon as it is chosen, before a level is picked, so closing the choice has
    // to undo it.
    EXPECT_EQ(Saved().CurrentMapID(), 2);
    EXPECT_EQ(Saved().CurrentLevelID(), 1) << "2-5 does not exist; play would start nowhere";

    // Only looking: closed without a level, the player is where they were.
    home->CloseTopmostPopup();
    backend->RunFrames(40);
    EXPECT_EQ(Saved().CurrentMapID(), 1);
    EXPECT_EQ(Saved().CurrentLevelID(), 5);
    // The same choice again, this time with a level picked, after which the change has to stay.
    Press(Named("Location2"));
    Press(Named("Level1"));
    EXPECT_EQ(Saved().CurrentMapID(), 2) << "a level chosen there is played";
    EXPECT_EQ(Saved().CurrentLevelID(), 1);
}
