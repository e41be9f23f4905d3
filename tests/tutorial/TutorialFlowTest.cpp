// The four lessons of map 1 played through the real game scene: when each shows, what it lets the
// player touch, how it ends, what it saves, and what the overlay looks like on screen.
#include <cmath>

#include "game/GameSceneFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tutorial/TutorialManager.h"
#include "ui/GameScene.h"
#include "ui/NormalButton.h"

using namespace game_test;

namespace {

// Plays the lessons of map 1 in the real game scene, stepping frames by hand and checking overlay,
// tray, booster buttons, raised events and saved data after each step. Load takes the map, the
// level and how many lessons count as done, and RunUntil then measures time from the frame of that
// load. The static helpers look everything up in the current world on each call, so they stay
// right when a test loads a second level. Taps go through the backend, and the recorded events are
// searched from a frame noted beforehand, since a test may load more than once.
class TutorialFlowTest : public GameSceneTest {
  protected:
    // Null once all four lessons are done, because the flow then removes itself. The helpers below
    // dereference the result, so they may be called only while a lesson is still open.
    static TutorialManager* Manager() { return World::Current().FindObjectOfType<TutorialManager>(true); }
    static GameScene* Scene() { return World::Current().FindObjectOfType<GameScene>(); }
    // The index is the Booster value: 0 is rewind, 1 the hint and 2 the reload. These are the
    // tutorial's own copies of the buttons; the game's own are in Scene()->_helpButtons and are
    // checked separately.
    static GameObject* Button(int i) {
        return Manager()->_tutorialHelpButtons[static_cast<Booster>(i)].get();
    }
    static bool OverlayShown() { return Manager()->_tutorialCanvas->gameObject()->activeInHierarchy(); }
    static Canvas* Content() { return Manager()->_contentCanvas.get(); }
    // The sorting order of the tray's sprite: lesson one raises it from 0 to 1000 and has to put
    // it back when it ends.
    static int TrayOrder() { return Manager()->_tileStack->GetComponent<SpriteRenderer>()->sortingOrder; }
    static bool Shown(GameObject* o) { return o->activeInHierarchy(); }
    // Reads the child's own switch, not whether it is visible, so a hidden container does not
    // change the answer. Shown above asks the opposite question and does depend on the parents.
    static bool ChildShown(GameObject* o, int i) {
        return o->transform().GetChild(i)->gameObject()->activeSelf();
    }

    // Until the routine's wait is over, in whole frames from the frame the level was loaded.
    void RunUntil(float secondsAfterLoad) {
        // Rounding matters: 1.05f times 60 comes out a hair under 63 in float, and a plain cast
        // would stop one frame early, at 62.
        const int target = loadFrame + static_cast<int>(std::lround(secondsAfterLoad * 60));
        // A time already past runs nothing, so calls within one load have to go forward in time.
        if (Now() < target) Frames(target - Now());
    }

    // A tap in the middle of a user-interface element, through the event system; then long enough
    // for the button's action (0.1 s after the tap) to run.
    void Press(GameObject* element) {
        const Rect r = element->GetComponent<RectTransform>()->ScreenRect();
        Backend().Tap({r.x + r.width / 2, r.y + r.height / 2});
        // At 60 frames a second this is 0.2 s, twice the button's delay, so checks right after
        // Press see what the action did.
        Frames(12);
    }

    // Which look (focus, plain, locked) a tutorial booster button shows, and whether it takes taps.
    enum class Look { Focus, Plain, Locked };
    // Children 0 to 2 are the three looks and child 3 is the count. Each is compared for equality,
    // so two looks switched on together fail just as a missing one does. Taps are checked apart
    // from the look, because a plain button can still refuse them.
    void ExpectLook(int i, Look look, bool interactable) {
        SCOPED_TRACE("tutorial button " + std::to_string(i));
        GameObject* b = Button(i);
        EXPECT_EQ(ChildShown(b, 0), look == Look::Focus);
        EXPECT_EQ(ChildShown(b, 1), look == Look::Plain);
        EXPECT_EQ(ChildShown(b, 2), look == Look::Locked);
        EXPECT_EQ(ChildShown(b, 3), look != Look::Locked) << "a locked booster shows no count";
        EXPECT_EQ(b->GetComponent<NormalButton>()->IsInteractable(), interactable);
    }

    // Zero tells that a lesson has let go of its event, so later picks cannot reach it.
    static std::size_t Listeners(TutorialEventType e) { return EventManager::Instance()->ListenerCount(e); }
};

}  // namespace

// The lesson's tiles are 9, 10 and 11. Tile 6 is free too, but must neither move nor count while
// the lesson runs.
TEST_F(TutorialFlowTest, TutorialOneShowsAfterASecondAndEndsWithTheThirdLessonPick) {
    Load(1, 1, 0);
    // Stops here on null, since the checks that follow go through the manager.
    ASSERT_NE(Manager(), nullptr);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(Content()->sortingLayerName, "UI");
    EXPECT_EQ(Content()->sortingOrder, 1);
    EXPECT_EQ(Manager()->OriginalTileStackSortingOrder(), 0);

    // Frames 57 and 63 after the load, three on either side of the one-second mark at frame 60.
    RunUntil(0.95f);
    EXPECT_FALSE(OverlayShown()) << "the lesson waits a second";
    RunUntil(1.05f);
    ASSERT_TRUE(OverlayShown());
    EXPECT_EQ(Content()->sortingLayerName, "Default");
    EXPECT_EQ(Content()->sortingOrder, 1);
    EXPECT_TRUE(Shown(Manager()->_tutorial1Container.get()));
    EXPECT_FALSE(Shown(Manager()->_tutorialHelpButtonsContainer.get()));
    EXPECT_TRUE(Shown(Manager()->_nonTutorialHelpButtonsContainer.get()))
        << "tutorial 1 keeps the game's own";
    // The original order, 0, was read above before the lesson showed; the end of the lesson is
    // checked against the same number.
    EXPECT_EQ(TrayOrder(), 1000);

    Frames(30);
    // Before play starts a tap might do nothing for another reason, and tile 6 staying put would
    // prove nothing about the lesson.
    ASSERT_TRUE(Gameplay()->IsPlaying());
    // A free tile that is not part of the lesson stays where it is.
    TapAndSettle(Tile(6));
    EXPECT_TRUE(Tile(6)->IsInBoard());
    TapAndSettle(Tile(9));
    TapAndSettle(Tile(10));
    // Three taps but two picks: the one on tile 6 was not counted.
    EXPECT_EQ(Manager()->Tutorial1PickTileTimes(), 2);
    EXPECT_TRUE(OverlayShown());
    EXPECT_FALSE(Saved().HasCompletedTutorial1());

    // Noted before the tap, so that the search below leaves out events of the same names raised
    // earlier in the level.
    const int third = Now();
    Tap(Tile(11));
    // Pickability comes back first, then the end is announced.
    std::vector<std::string> raised;
    // Keeps just the two names in the order they were raised, so the comparison fails on a swapped
    // order, a missing event or one raised twice.
    for (const Raised& e : events)
        if (e.frame >= third && (e.name == "EnableTilePickability" || e.name == "FinishTutorial1"))
            raised.push_back(e.name);
    EXPECT_EQ(raised, (std::vector<std::string>{"EnableTilePickability", "FinishTutorial1"}));
    EXPECT_TRUE(Saved().HasCompletedTutorial1());
    EXPECT_FALSE(OverlayShown());
    EXPECT_FALSE(Shown(Manager()->_tutorial1Container.get()));
    EXPECT_EQ(Content()->sortingLayerName, "UI");
    EXPECT_EQ(TrayOrder(), 0);
    EXPECT_EQ(Listeners(TutorialEventType::PickATileTutorial1), 0u);
    // The game screen sets up its boosters again: still all locked on level 1.
    EXPECT_FALSE(Scene()->_helpButtons[Booster::Rewind]->IsInteractable());

    // Now every free tile may be picked, and later picks no longer count.
    Frames(40);
    // Tile 6 was refused during the lesson, so its leaving the board now shows that the limit is
    // gone.
    for (int id : {6, 7, 8}) {
        TapAndSettle(Tile(id));
        EXPECT_FALSE(Tile(id)->IsInBoard()) << "tile " << id;
    }
    // Three more picks would make another full count of three; the end must still have been
    // announced once.
    EXPECT_EQ(FramesOf("FinishTutorial1").size(), 1u);
}

TEST_F(TutorialFlowTest, TutorialOneLeftAfterTwoPicksSavesNothingAndRunsAgainFromTheStart) {
    Load(1, 1, 0);
    // 90 frames are 1.5 s, past the lesson's wait of one second.
    Frames(90);
    TapAndSettle(Tile(9));
    TapAndSettle(Tile(10));
    EXPECT_FALSE(Saved().HasCompletedTutorial1());

    Load(1, 1, 0);
    // The recorded events are kept across loads, so the second run makes it two.
    EXPECT_EQ(FramesOf("StartTutorial1").size(), 2u);
    Frames(90);
    // A count carried over from the abandoned run would be 2, and the first pick of the new run
    // would then end the lesson as the third.
    EXPECT_EQ(Manager()->Tutorial1PickTileTimes(), 0);
    TapAndSettle(Tile(9));
    TapAndSettle(Tile(10));
    EXPECT_TRUE(OverlayShown()) << "two picks of the new run are not enough";
    TapAndSettle(Tile(11));
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(Saved().HasCompletedTutorial1());
}

TEST_F(TutorialFlowTest, TutorialTwoShowsAtTheFirstPickAndRewindEndsIt) {
    Load(1, 2, 1);
    // 1.5 s is longer than the timed waits of the other lessons, so an overlay still hidden here
    // is waiting for the pick and not for a clock.
    Frames(90);
    EXPECT_FALSE(OverlayShown()) << "the rewind lesson waits for a pick";
    const int rewindTurns = Saved().RewindTurns();

    TapAndSettle(Tile(0));
    ASSERT_TRUE(OverlayShown());
    EXPECT_TRUE(WasRaised("DisableTilePickability"));
    EXPECT_TRUE(Shown(Manager()->_tutorial2Container.get()));
    EXPECT_FALSE(Shown(Manager()->_nonTutorialHelpButtonsContainer.get()));
    EXPECT_TRUE(Shown(Manager()->_tutorialHelpButtonsContainer.get()));
    ExpectLook(0, Look::Focus, true);
    ExpectLook(1, Look::Locked, false);
    ExpectLook(2, Look::Locked, false);
    // The first pick has done its work; were the listener kept, a later pick could start the
    // lesson again.
    EXPECT_EQ(Listeners(TutorialEventType::PickATileTutorial2), 0u);

    TapAndSettle(Tile(1));
    EXPECT_TRUE(Tile(1)->IsInBoard()) << "nothing can be picked during the lesson";
    // The presses of all three buttons are judged from this one frame: the two locked ones must
    // raise nothing, then the rewind must raise its request, its success and the end of the
    // lesson.
    const int before = Now();
    Press(Button(1));
    Press(Button(2));
    EXPECT_FALSE(WasRaised("UseAHint", before));
    EXPECT_FALSE(WasRaised("ReloadLevel", before));
    EXPECT_TRUE(OverlayShown());

    Press(Button(0));
    EXPECT_TRUE(WasRaised("RewindATile", before));
    EXPECT_TRUE(WasRaised("RewindATileSucessfully", before));
    EXPECT_TRUE(WasRaised("FinishTutorial2", before));
    // The lesson uses up a real turn, not a free one.
    EXPECT_EQ(Saved().RewindTurns(), rewindTurns - 1);
    EXPECT_TRUE(Saved().HasCompletedTutorial2());
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(Shown(Manager()->_nonTutorialHelpButtonsContainer.get()));
    EXPECT_FALSE(Shown(Manager()->_tutorial2Container.get()));
    EXPECT_EQ(Content()->sortingLayerName, "UI");
    EXPECT_TRUE(Scene()->_helpButtons[Booster::Rewind]->IsInteractable()) << "rewind unlocks at once";
    EXPECT_FALSE(Scene()->_helpButtons[Booster::Hint]->IsInteractable());

    Frames(30);
    EXPECT_TRUE(Tile(0)->IsInBoard()) << "the rewound tile is back";
    // The same tile that was refused during the lesson, so this shows that picking is allowed
    // again.
    TapAndSettle(Tile(1));
    EXPECT_FALSE(Tile(1)->IsInBoard());
}

TEST_F(TutorialFlowTest, TutorialsThreeAndFourShowAfterHalfASecondAndTheTaughtButtonEndsThem) {
    // What differs between the two lessons. The member pointers let one loop read the right
    // counter and the right completed flag; taught is the index of the tutorial button, gameButton
    // the key of the game's own.
    struct Case {
        int level;
        int taught;
        bool reloadLocked;
        const char* request;
        const char* success;
        const char* finish;
        int (SavedData::*turns)() const;
        bool (SavedData::*completed)() const;
        Booster gameButton;
    };
    const Case cases[] = {
        {3, 1, true, "UseAHint", "UseAHintSucessfully", "FinishTutorial3", &SavedData::HintTurns,
         &SavedData::HasCompletedTutorial3, Booster::Hint},
        {4, 2, false, "ReloadLevel", "ReloadLevelSucessfully", "FinishTutorial4", &SavedData::ReloadTurns,
         &SavedData::HasCompletedTutorial4, Booster::Reload},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Just the earlier lessons count as done: level 3 loads with 2, level 4 with 3.
        Load(1, c.level, c.level - 1);
        // Both levels raise some of the same events, such as DisableTilePickability; without this
        // mark the second round could pass on those of the first.
        const int from = Now();
        const int turns = (Saved().*c.turns)();
        // Frame 27, and 33 below: three frames either side of the half second at frame 30.
        RunUntil(0.45f);
        EXPECT_FALSE(OverlayShown());
        EXPECT_FALSE(WasRaised("DisableTilePickability", from));
        RunUntil(0.55f);
        ASSERT_TRUE(OverlayShown());
        EXPECT_TRUE(WasRaised("DisableTilePickability", from));
        EXPECT_TRUE(
            Shown((c.level == 3 ? Manager()->_tutorial3Container : Manager()->_tutorial4Container).get()));
        // Rewind looks unlocked here but takes no taps, which is why look and interactable are
        // separate arguments.
        ExpectLook(0, Look::Plain, false);
        ExpectLook(1, c.taught == 1 ? Look::Focus : Look::Plain, c.taught == 1);
        ExpectLook(2, c.reloadLocked ? Look::Locked : Look::Focus, c.taught == 2);
        EXPECT_FALSE(Scene()->_helpButtons[c.gameButton]->IsInteractable());

        Frames(60);
        ASSERT_TRUE(Gameplay()->IsPlaying());
        TapAndSettle(Tile(0));
        EXPECT_TRUE(Tile(0)->IsInBoard()) << "nothing can be picked during the lesson";
        Press(Button(0));
        EXPECT_FALSE(WasRaised("RewindATile", from)) << "rewind is shown but not taught here";

        Press(Button(c.taught));
        EXPECT_TRUE(WasRaised(c.request, from));
        EXPECT_TRUE(WasRaised(c.success, from));
        EXPECT_TRUE(WasRaised(c.finish, from));
        EXPECT_EQ((Saved().*c.turns)(), turns - 1);
        EXPECT_TRUE((Saved().*c.completed)());
        EXPECT_FALSE(OverlayShown());
        EXPECT_TRUE(Shown(Manager()->_nonTutorialHelpButtonsContainer.get()));
        EXPECT_TRUE(Scene()->_helpButtons[c.gameButton]->IsInteractable()) << "the booster unlocks at once";

        Frames(60);
        TileGUI* free = nullptr;
        // The booster has just acted on the board, so no fixed id is relied on: the last pickable
        // tile found will do.
        for (TileGUI* v : BoardTiles())
            if (v->IsPickable) free = v;
        ASSERT_NE(free, nullptr);
        TapAndSettle(free);
        EXPECT_FALSE(free->IsInBoard()) << "tiles can be picked again";
    }
}

TEST_F(TutorialFlowTest, AFinishedTutorialNeverRunsAgain) {
    // All four done: the flow removes itself with its overlay as the scene is made.
    Load(1, 1, 4);
    EXPECT_EQ(Manager(), nullptr);
    EXPECT_EQ(World::Current().Find("TutorialCanvas"), nullptr);
    // A listener left behind by the removed flow would be called with its object gone.
    EXPECT_EQ(Listeners(TutorialEventType::StartTutorial1), 0u);
    EXPECT_EQ(Scene()->_helpButtons[Booster::Rewind]->gameObject()->transform().parent()->gameObject()->name,
              "HelpButtons");

    // Only the earlier lessons done: their levels build normal boards and nothing shows.
    for (int level : {1, 2}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Load(1, level, 2);
        ASSERT_NE(Manager(), nullptr);
        Frames(120);
        // Starts one frame before loadFrame to catch a start event raised during the load itself.
        EXPECT_FALSE(WasRaised("StartTutorial" + std::to_string(level), loadFrame - 1));
        EXPECT_FALSE(OverlayShown());
        // Lesson two shows at the first pick, so waiting alone would not prove that it stays away.
        TapAndSettle(Tile(0));
        EXPECT_FALSE(OverlayShown());
        EXPECT_EQ(Content()->sortingLayerName, "UI");
    }
}

TEST_F(TutorialFlowTest, TutorialButtonsShowTheBoosterCountsWithAPlusForNone) {
    Load(1, 2, 1);
    Saved().SetRewindTurns(0);
    Saved().SetHintTurns(6);
    Saved().SetReloadTurns(12);
    Frames(1);
    const char* expected[3] = {"+", "6", "12"};
    for (int i = 0; i < 3; ++i) {
        const auto labels = Button(i)->GetComponentsInChildren<Text>(true);
        // Without a label the loop below would check nothing and pass.
        ASSERT_FALSE(labels.empty());
        for (Text* label : labels) EXPECT_EQ(label->text, expected[i]) << "button " << i;
    }
    // Goes from none back to some, so the plus has to give way to a number again.
    Saved().SetRewindTurns(3);
    Frames(1);
    EXPECT_EQ(Button(0)->GetComponentsInChildren<Text>(true)[0]->text, "3");
}

TEST_F(TutorialFlowTest, TheOverlayDimsTheScreenButNotTheLessonTilesOrTheTray) {
    // Pixels are compared here, so a backend that cannot draw skips the test instead of failing
    // it.
    if (!Backend().ok()) GTEST_SKIP() << Backend().error();
    Load(1, 1, 0);
    Frames(100);
    ASSERT_TRUE(OverlayShown());
    auto screenOf = [](Vector3 world) {
        const Vector3 s = Camera::main()->WorldToScreenPoint(world);
        // Cut to whole numbers because ReadPixel takes whole pixel positions.
        return std::pair{static_cast<int>(s.x), static_cast<int>(s.y)};
    };
    // Tile faces a little off their centres (clear of the symbols), the tray's middle well, the coin.
    const auto lesson = screenOf(Tile(10)->transform().position() + Vector3{-0.45f, 0.4f, 0});
    const auto other = screenOf(Tile(7)->transform().position() + Vector3{-0.45f, 0.4f, 0});
    const auto tray = screenOf(Manager()->_tileStack->transform().position());
    const Rect coin = World::Current().Find("Coin")->GetComponent<RectTransform>()->ScreenRect();
    const std::pair<int, int> points[] = {
        lesson,
        other,
        tray,
        {static_cast<int>(coin.x + coin.width / 2), static_cast<int>(coin.y + coin.height / 2)}};
    auto brightness = [&](std::pair<int, int> p) {
        const Color c = Backend().ReadPixel(p.first, p.second);
        return (c.r + c.g + c.b) / 3;
    };

    ASSERT_TRUE(Backend().Render());
    float dimmed[4];
    for (int i = 0; i < 4; ++i) dimmed[i] = brightness(points[i]);
    // The same frame without the overlay.
    Manager()->_tutorialCanvas->gameObject()->SetActive(false);
    // No frame is run between the two renders, so the overlay is the only thing that changed and
    // the points still match.
    ASSERT_TRUE(Backend().Render());
    float plain[4];
    for (int i = 0; i < 4; ++i) plain[i] = brightness(points[i]);

    EXPECT_NEAR(dimmed[0], plain[0], 0.02f) << "a lesson tile draws above the overlay";
    // A plain brightness of 0.8 has to fall below 0.4. A point that is black without the overlay
    // fails too, as 0 is not less than 0, so the sample has to lie on something bright.
    EXPECT_LT(dimmed[1], plain[1] * 0.5f) << "another tile lies under it";
    EXPECT_NEAR(dimmed[2], plain[2], 0.02f) << "the tray draws above the overlay";
    EXPECT_LT(dimmed[3], plain[3] * 0.6f) << "the game screen's interface lies under it";
}

TEST_F(TutorialFlowTest, AnAdvertisedPlaceOpensNothingWhileALessonHoldsTheScreen) {
    // The first two rows differ only in time, 0.5 s against 1.2 s, and the last two only in the
    // lessons done, so the lesson on screen is what decides.
    struct Case {
        const char* name;
        int tutorialsDone;
        float at;
        bool lessonOn;
    };
    const Case cases[] = {
        {"before the lesson shows", 0, 0.5f, false},
        {"during tutorial one", 0, 1.2f, true},
        {"the same level, its lesson done", 4, 1.2f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(1, 1, c.tutorialsDone);
        RunUntil(c.at);
        const TutorialManager* lessons = Manager();
        // The manager is null in the row with all four lessons done, and that has to count as no
        // lesson.
        ASSERT_EQ(lessons && lessons->InLesson(), c.lessonOn);
        ASSERT_NE(Scene(), nullptr);
        // Starts from no pop-up, so the count at the end is the doing of the event alone.
        ASSERT_TRUE(Scene()->NoPopUpOpened());
        EventManager::Invoke<GameEventType::OpenAdvertisedPlace>(1);
        Frames(30);
        EXPECT_EQ(Scene()->OpenPopUpCount(), c.lessonOn ? 0 : 1);
    }
}
