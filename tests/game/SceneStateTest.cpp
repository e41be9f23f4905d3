// Pausing by pop-ups, the star clock, the drawing orders after the intro, the tutorial tiles and the
// booster buttons of the game screen.
#include "GameSceneFixture.h"
#include "platform/ui/Text.h"
#include "tutorial/TutorialTileGUI.h"
#include "ui/GameScene.h"
#include "ui/NormalButton.h"
#include "ui/PopUp.h"

using namespace game_test;

namespace {

class SceneStateTest : public GameSceneTest {
  protected:
    static GameScene* Scene() { return World::Current().FindObjectOfType<GameScene>(); }
    static GameObject* MakePopUp(const std::string& name) {
        GameObject* o = GameObject::Create(name);
        o->AddComponent<::PopUp>();
        o->SetActive(false);
        return o;
    }
    static void Open(GameObject* popUp) { Scene()->OpenPopup<::PopUp>(true, true, false, popUp); }
    static float GameTime() { return World::Current().FindObjectOfType<StarsTimeBar>()->GameTime(); }
};

}  // namespace

TEST_F(SceneStateTest, TheStarClockWaitsForTheFirstPickAndStandsStillWhilePaused) {
    Play(1, 5);
    Frames(300);
    EXPECT_FLOAT_EQ(BarValue(), 1.0f);
    EXPECT_EQ(Gameplay()->AchievedStars(), 3);

    TapAndSettle(Tile(0));
    Frames(20);
    // Counted from the frame of the pick: the release frame and the 60 after it.
    EXPECT_NEAR(GameTime(), 61.0f / 60, 1e-3f);
    EXPECT_NEAR(BarValue(), 1 - GameTime() / 180, 1e-5f);

    GameScene* scene = Scene();
    GameObject* pause = MakePopUp("Pause");
    GameObject* theme = MakePopUp("Theme");
    Open(pause);
    EXPECT_FALSE(Gameplay()->IsPlaying());
    const float paused = GameTime();
    Frames(120);
    EXPECT_FLOAT_EQ(GameTime(), paused);
    // A tap while paused does nothing.
    TileGUI* tile = Tile(1);
    Tap(tile);
    EXPECT_TRUE(tile->IsInBoard());

    // Two open: closing the upper one keeps play paused.
    Open(theme);
    scene->CloseTopmostPopup();
    EXPECT_FALSE(Gameplay()->IsPlaying());
    Frames(30);
    EXPECT_FALSE(theme->activeSelf());
    EXPECT_TRUE(pause->activeSelf());
    EXPECT_FLOAT_EQ(GameTime(), paused);
    scene->CloseTopmostPopup();
    EXPECT_TRUE(scene->NoPopUpOpened());
    EXPECT_TRUE(Gameplay()->IsPlaying());
    Frames(30);
    EXPECT_NEAR(GameTime(), paused + 0.5f, 1e-3f);
    Tap(tile);
    EXPECT_FALSE(tile->IsInBoard());
    EXPECT_EQ(FramesOf("OpenPopUp").size(), 2u);
    EXPECT_EQ(FramesOf("ClosePopUp").size(), 2u);
}

TEST_F(SceneStateTest, APopUpClosedDuringTheIntroStartsPlayAndOneStillOpenHoldsItBack) {
    Load(1, 5);
    GameScene* scene = Scene();
    Open(MakePopUp("Pause"));
    Frames(10);
    scene->CloseTopmostPopup();
    EXPECT_TRUE(Gameplay()->IsPlaying()) << "the close resumes play, even before the intro has run";

    // Still open when the intro ends, it keeps the board still: a tap on it must not pick a tile.
    Load(1, 5);
    Open(MakePopUp("Pause"));
    Frames(71);
    EXPECT_FALSE(Gameplay()->IsPlaying());
    Frames(60);
    EXPECT_FALSE(Gameplay()->IsPlaying());
    Scene()->CloseTopmostPopup();
    EXPECT_TRUE(Gameplay()->IsPlaying());
}

TEST_F(SceneStateTest, AfterTheIntroFreeTilesDrawAboveCoveredOnesColumnByColumn) {
    // Level 6: layer 1 is 4 columns by 3 rows (slot k at column k % 4, row k / 4); slots 12 to 14
    // lie on layer 2 over the two lower rows, so only the top row of layer 1 is free.
    Load(1, 6);
    const int covered[] = {0, 1, 2, 3, 4, 5, 6, 7};
    // Full order by layer, column from the left, row from the top: 10 .. 24.
    const std::map<int, int> buildOrder = {{8, 10}, {4, 11},  {0, 12},  {9, 13},  {5, 14},
                                           {1, 15}, {10, 16}, {6, 17},  {2, 18},  {11, 19},
                                           {7, 20}, {3, 21},  {12, 22}, {13, 23}, {14, 24}};
    // Free tiles, by column from the left across both layers, from 25.
    const std::map<int, int> raised = {{8, 25}, {12, 26}, {9, 27}, {13, 28}, {10, 29}, {14, 30}, {11, 31}};

    // The intro raises the free tiles 0.55 s after loading (33 frames); until then the build's order
    // holds and every tile shows full colour.
    Frames(32);
    for (auto [id, order] : buildOrder) EXPECT_EQ(Tile(id)->CurrentSortingOrder(), order) << "tile " << id;
    for (TileGUI* v : BoardTiles()) EXPECT_EQ(Tint(v), TileDefinition::EnabledColor);
    Frames(1);
    for (auto [id, order] : raised) EXPECT_EQ(Tile(id)->CurrentSortingOrder(), order) << "tile " << id;
    for (int id : covered) {
        EXPECT_EQ(Tile(id)->CurrentSortingOrder(), buildOrder.at(id)) << "tile " << id;
        EXPECT_FALSE(Tile(id)->IsPickable);
        EXPECT_EQ(Tint(Tile(id)), TileDefinition::DisabledColor);
    }
    EXPECT_EQ(Gameplay()->TileGUISortingOrder, 32);

    // Taking tile 12 frees tiles 0 and 4, which come up above everything drawn so far.
    Frames(60);
    TapAndSettle(Tile(12));
    EXPECT_TRUE(Tile(0)->IsPickable);
    EXPECT_TRUE(Tile(4)->IsPickable);
    EXPECT_GT(Tile(4)->CurrentSortingOrder(), 31);
    EXPECT_LT(Tile(4)->CurrentSortingOrder(), Tile(0)->CurrentSortingOrder()) << "same column, top first";
    EXPECT_EQ(Tint(Tile(0)), TileDefinition::EnabledColor);
}

TEST_F(SceneStateTest, TutorialOneLetsOnlyTheLessonTilesBePicked) {
    // Level 1: the lesson is the three tiles of layer 2 (slots 9 to 11); slots 6 to 8 lie free on
    // layer 1 beside the covered block.
    Load(1, 1, 0);
    EXPECT_TRUE(WasRaised("StartTutorial1"));
    Frames(90);
    ASSERT_TRUE(Gameplay()->IsPlaying());
    ASSERT_NE(dynamic_cast<TutorialTileGUI*>(Tile(0)), nullptr);
    const TileType lesson = Tile(9)->OwnerTile()->TileType();
    for (int id : {9, 10, 11}) {
        EXPECT_EQ(Tile(id)->OwnerTile()->TileType(), lesson);
        EXPECT_GE(Tile(id)->CurrentSortingOrder(), 1000) << "above the tutorial's overlay";
    }
    for (int id : {6, 7, 8}) {
        ASSERT_TRUE(Tile(id)->IsPickable);
        EXPECT_LT(Tile(id)->CurrentSortingOrder(), 1000);
        TapAndSettle(Tile(id));
        EXPECT_TRUE(Tile(id)->IsInBoard()) << "tile " << id;
    }
    EXPECT_FALSE(WasRaised("PickATile"));

    for (int id : {9, 10, 11}) TapAndSettle(Tile(id));
    EXPECT_EQ(FramesOf("PickATile").size(), 3u);
    EXPECT_EQ(FramesOf("PickATileTutorial1").size(), 3u);
    EXPECT_TRUE(WasRaised("WinTilesCombo"));

    // When the tutorial ends every tile may be picked.
    EventManager::Invoke(TutorialEventType::EnableTilePickability);
    TapAndSettle(Tile(6));
    EXPECT_FALSE(Tile(6)->IsInBoard());
    EXPECT_EQ(FramesOf("PickATileTutorial1").size(), 4u);
}

TEST_F(SceneStateTest, TutorialTwoPicksUntilThePickabilityIsSwitchedOff) {
    Load(1, 2, 1);
    EXPECT_TRUE(WasRaised("StartTutorial2"));
    Frames(90);
    TapAndSettle(Tile(0));
    EXPECT_FALSE(Tile(0)->IsInBoard());
    EXPECT_EQ(FramesOf("PickATileTutorial2").size(), 1u);

    // The tutorial answers its first pick by switching every tile off.
    EventManager::Invoke(TutorialEventType::DisableTilePickability);
    TapAndSettle(Tile(1));
    EXPECT_TRUE(Tile(1)->IsInBoard());
    EXPECT_EQ(Tile(1)->transform().localScale.x, 1.0f) << "not even highlighted";
    EXPECT_EQ(FramesOf("PickATile").size(), 1u);

    EventManager::Invoke(TutorialEventType::EnableTilePickability);
    TapAndSettle(Tile(1));
    EXPECT_FALSE(Tile(1)->IsInBoard());
}

TEST_F(SceneStateTest, BoosterButtonsAreUsableOrLockedByLevelAndTutorial) {
    struct Case {
        int map, level, tutorialsDone;
        bool rewind, hint, reload;
    };
    const Case cases[] = {
        {1, 1, 4, false, false, false}, {1, 2, 1, false, false, false}, {1, 2, 4, true, false, false},
        {1, 3, 2, true, false, false},  {1, 3, 4, true, true, false},   {1, 4, 3, true, true, false},
        {1, 4, 4, true, true, true},    {1, 5, 4, true, true, true},    {2, 1, 4, true, true, true},
    };
    auto expectLook = [](NormalButton* button, bool usable, const char* name) {
        SCOPED_TRACE(name);
        EXPECT_EQ(button->IsInteractable(), usable);
        EXPECT_EQ(button->onClick().GetListenerCount(), usable ? 1 : 0);
        EXPECT_EQ(button->transform().GetChild(0)->gameObject()->activeSelf(), usable);
        EXPECT_EQ(button->transform().GetChild(1)->gameObject()->activeSelf(), !usable);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("map " + std::to_string(c.map) + " level " + std::to_string(c.level) + ", " +
                     std::to_string(c.tutorialsDone) + " tutorials done");
        Load(c.map, c.level, c.tutorialsDone);
        GameScene* scene = Scene();
        EXPECT_EQ(scene->_levelTitleText->text,
                  "Level " + std::to_string(c.map) + "-" + std::to_string(c.level));
        expectLook(scene->_helpButtons[Booster::Rewind].get(), c.rewind, "rewind");
        expectLook(scene->_helpButtons[Booster::Hint].get(), c.hint, "hint");
        expectLook(scene->_helpButtons[Booster::Reload].get(), c.reload, "reload");
    }

    // The end of tutorial 3 (its flag saved, then the event) unlocks the hint at once.
    Load(1, 3, 2);
    expectLook(Scene()->_helpButtons[Booster::Hint].get(), false, "hint during tutorial 3");
    Saved().SetHasCompletedTutorial3(true);
    EventManager::Invoke(TutorialEventType::FinishTutorial3);
    expectLook(Scene()->_helpButtons[Booster::Hint].get(), true, "hint after tutorial 3");
}

TEST_F(SceneStateTest, BoosterCountsFollowTheSavedRecordWithAPlusForNone) {
    Load(1, 5);
    GameScene* scene = Scene();
    Saved().SetRewindTurns(0);
    Saved().SetHintTurns(3);
    Saved().SetReloadTurns(12);
    Saved().SetGold(250);
    Frames(1);
    EXPECT_EQ(scene->_turnsTexts[Booster::Rewind]->text, "+");
    EXPECT_EQ(scene->_turnsTexts[Booster::Hint]->text, "3");
    EXPECT_EQ(scene->_turnsTexts[Booster::Reload]->text, "12");
    EXPECT_EQ(scene->_goldText->text, "250");
}

TEST_F(SceneStateTest, LooksAreFoundByNameWhereverALayoutPutsThem) {
    Load(1, 3, 2);
    GameScene* scene = Scene();
    // Another layout might order the looks otherwise, or put a decoration first.
    Transform& hint = scene->_helpButtons[Booster::Hint]->transform();
    hint.Find("Locked")->SetSiblingIndex(0);
    GameObject::Create("Sparkle", hint.gameObject())->transform().SetSiblingIndex(0);
    Saved().SetHasCompletedTutorial3(true);
    EventManager::Invoke<TutorialEventType::FinishTutorial3>();
    EXPECT_TRUE(hint.Find("Usable")->gameObject()->activeSelf());
    EXPECT_FALSE(hint.Find("Locked")->gameObject()->activeSelf());
    EXPECT_TRUE(hint.Find("Sparkle")->gameObject()->activeSelf());

    // The star bar lights the star named so, not the first child of its panel.
    auto* bar = World::Current().FindObjectOfType<StarsTimeBar>();
    ASSERT_NE(bar, nullptr);
    for (Transform* panel : bar->_starPanels) {
        ASSERT_NE(panel, nullptr);
        GameObject::Create("Glow", panel->gameObject())->transform().SetSiblingIndex(0);
    }
    // Half the bar left: two stars.
    bar->OnTimeBarValueChanged(0.5f);
    const bool lit[3] = {true, true, false};
    for (int i = 0; i < 3; ++i) {
        Transform* panel = bar->_starPanels[static_cast<std::size_t>(i)];
        EXPECT_EQ(panel->Find("Lit")->gameObject()->activeSelf(), lit[i]) << "star " << i;
        EXPECT_TRUE(panel->Find("Glow")->gameObject()->activeSelf());
    }
}
