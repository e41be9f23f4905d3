// The pop-up stack with its dimming panels, the game's buttons, the pop-up animations and the scene
// fade, on a small screen of two plain pop-ups and the shipped alert, run headless.
#include <gtest/gtest.h>

#include <memory>

#include "app/GameApp.h"
#include "framework/EventManager.h"
#include "framework/SoundManager.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/io/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/PlayerPrefsManager.h"
#include "support/TempFolder.h"
#include "ui/AlertPopUp.h"
#include "ui/BaseScene.h"
#include "ui/GameSceneNormalButton.h"
#include "ui/LayoutBuilder.h"
#include "ui/NormalButton.h"
#include "ui/Transition.h"

namespace {

// The tests build this screen in a fresh world, drive it through scene calls, direct closes and
// taps at screen points, and step time in frames of 1/60 s. Opening or closing changes the scene's
// lists of pop-ups and panels at once, while animations, delayed button actions and the
// destruction of panels need frames, so each expectation depends on how many frames ran before it.
// The fixture also records raised events, close counts and button actions, which show what
// happened in between. The last test leaves the pop-ups alone and follows Transition through a
// scene switch.
constexpr const char* kScreen = R"({"objects": [
  {"name": "Canvas", "canvas": {}, "children": [
    {"name": "Play", "rect": {"size": [300, 120]}, "image": {"raycast": true},
     "button": {"kind": "gameNormal", "action": "Count"}},
    {"name": "Support", "rect": {"anchor": [0.5, 0], "pos": [0, 200], "size": [300, 120]},
     "image": {"raycast": true}, "button": {"sound": "support", "action": "Count"}},
    {"name": "First", "active": false, "component": "PopUp"},
    {"name": "Second", "active": false, "component": "PopUp"},
    {"name": "AlertPopUp", "include": "popups/AlertPopUp"}
  ]}
]})";

// Both screen buttons are bound to the same Count action, so actions tells that a button acted but
// not which one.
class PopUpFrameworkTest : public ::testing::Test {
  protected:
    // The layout is written and its folder mounted before Build asks for test/Screen, and the
    // scene component is added only once the canvas exists. Build errors stop the test here,
    // before any lookup relies on the objects.
    void SetUp() override {
        World::Reset();
        Resources::ClearMounts();
        LayoutBuilder::ClearCache();
        _backend = std::make_unique<HeadlessBackend>(1080, 1920);
        GameApp::Boot({_data.Path(), std::nullopt, 1});
        WriteFile(_layouts / "Screen.json", kScreen);
        Resources::Mount("layouts/test", _layouts.Path());
        EventManager::onRaised = [this](EnumKey key) { raised.push_back(EventName(key)); };
        builder.Bind("Count", [this] { ++actions; });
        builder.Build("test/Screen");
        ASSERT_TRUE(builder.ok()) << builder.errors().front();
        scene = builder.Find("Canvas")->AddComponent<BaseScene>();
        scene->_alertPopUp = builder.Find("Canvas/AlertPopUp");
        first = builder.Find("Canvas/First");
        second = builder.Find("Canvas/Second");
        EventManager::AddListener(GameEventType::ClosePopUp,
                                  Callback<int>(this, &PopUpFrameworkTest::OnClose));
        Frames(1);
    }
    // The onRaised hook captures this fixture, so it is dropped first; left in place, it would
    // point at a destroyed object in the next test.
    void TearDown() override {
        EventManager::onRaised = nullptr;
        World::Reset();
        Resources::ClearMounts();
        LayoutBuilder::ClearCache();
        PlayerPrefsManager::UseDataFolder(std::nullopt);
        _backend.reset();
    }
    void OnClose(int count) { closeCounts.push_back(count); }
    void Frames(int n) { _backend->RunFrames(n); }
    // Taps the centre of the control's rectangle on the screen, not the control itself. Whatever
    // lies on top at that point gets the touch, which is what the tests of covered buttons rely
    // on.
    void Press(const std::string& path) {
        const Rect r = builder.Find(path)->GetComponent<RectTransform>()->ScreenRect();
        _backend->Tap({r.x + r.width / 2, r.y + r.height / 2});
    }
    // Lists the opacities in the order of currentPanels. An entry whose panel no longer exists
    // shows as -1, a value no real opacity has, so it fails a comparison rather than crashing.
    std::vector<float> PanelAlphas() const {
        std::vector<float> out;
        for (const auto& p : scene->currentPanels) out.push_back(p ? p->GetComponent<Image>()->color.a : -1);
        return out;
    }
    // Counts panel objects under the canvas, which can outnumber currentPanels: a closed pop-up's
    // panel leaves that list at once but stays as an object until its fade has ended.
    int PanelObjects() const {
        int n = 0;
        for (Transform* t : builder.Find("Canvas")->transform().children())
            n += t->gameObject()->name == "FaderPanel" && !t->gameObject()->IsDestroying();
        return n;
    }
    void OpenPlain(GameObject* popUp, bool fade, bool darker = false) {
        scene->OpenPopup<PopUp>(fade, true, darker, popUp);
    }

    mutable LayoutBuilder builder;
    BaseScene* scene = nullptr;
    GameObject* first = nullptr;
    GameObject* second = nullptr;
    int actions = 0;
    // One entry per ClosePopUp event, holding the number of pop-ups open just before that close,
    // the closing one included.
    std::vector<int> closeCounts;
    std::vector<std::string> raised;

  private:
    TempFolder _data;
    TempFolder _layouts;
    std::unique_ptr<HeadlessBackend> _backend;
};

}  // namespace

TEST_F(PopUpFrameworkTest, EachPopUpTakesItsOwnPanelAwayWhenItCloses) {
    // A panel for the first; none for the second, as the map opens.
    OpenPlain(first, true);
    // Without a fade the pop-up adds no panel, so the two lists differ in length and a panel
    // cannot be matched to its pop-up by index.
    OpenPlain(second, false);
    EXPECT_EQ(scene->currentPopups.size(), 2u);
    ASSERT_EQ(scene->currentPanels.size(), 1u);
    EXPECT_EQ(PanelObjects(), 1);
    EXPECT_EQ(second->transform().GetSiblingIndex(), second->transform().parent()->childCount() - 1)
        << "the newest pop-up draws above everything, its panel included";

    // Closing the second leaves the first its panel.
    second->GetComponent<PopUp>()->Close();
    EXPECT_EQ(scene->currentPopups.size(), 1u);
    EXPECT_EQ(scene->currentPanels.size(), 1u);
    // The panel's fade lasts 15 frames, so a panel wrongly released by the second pop-up's close
    // would be gone by the sixteenth.
    Frames(16);
    EXPECT_EQ(PanelObjects(), 1);

    scene->CloseTopmostPopup();
    EXPECT_TRUE(scene->NoPopUpOpened());
    EXPECT_TRUE(scene->currentPanels.empty());
    Frames(16);
    EXPECT_EQ(PanelObjects(), 0) << "the panel fades out over 0.25 s and is then destroyed";
    // Two were open at the first close and one at the second, hence 2 then 1.
    EXPECT_EQ(closeCounts, (std::vector<int>{2, 1}));
    // With nothing open, closing the topmost does nothing at all.
    scene->CloseTopmostPopup();
    EXPECT_EQ(closeCounts.size(), 2u);
    EXPECT_EQ(std::count(raised.begin(), raised.end(), "OpenPopUp"), 2);
}

TEST_F(PopUpFrameworkTest, AClosesOnlyItsOwnEntriesAndOnlyOnce) {
    struct Case {
        const char* what;
        // Which pop-up closes, and how many times.
        bool closeLower;
        // Repeated calls on the same pop-up; only the first may have an effect.
        int closes;
    };
    const Case cases[] = {
        {"the top one, once", false, 1},
        {"the top one, twice (a double tap on its close control)", false, 2},
        {"the lower one, under the other", true, 1},
        {"the lower one, three times", true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenPlain(first, true, false);
        OpenPlain(second, true, true);
        // 15 frames bring both panels to their final opacity, so the exact comparison below can
        // tell one from the other.
        Frames(15);
        // The cases share one fixture, so the closes of the previous round are dropped here.
        closeCounts.clear();
        GameObject* closing = c.closeLower ? first : second;
        GameObject* staying = c.closeLower ? second : first;
        for (int i = 0; i < c.closes; ++i) {
            closing->GetComponent<PopUp>()->Close();
            // Three frames are 0.05 s, so the repeats arrive while the 0.5 s close animation is
            // still playing.
            Frames(3);
        }
        // A single entry of 2 proves that the extra closes raised no event and did not take the
        // other pop-up off the stack.
        EXPECT_EQ(closeCounts, std::vector<int>{2});
        ASSERT_EQ(scene->currentPopups.size(), 1u);
        EXPECT_EQ(scene->currentPopups.front().get(), staying);
        // The one left keeps its own panel: the darker one belongs to the second.
        EXPECT_EQ(PanelAlphas(), std::vector<float>{c.closeLower ? 216.0f / 256 : 156.0f / 256});
        // 40 frames outlast both the 30 of the close animation and the 15 of the panel's fade.
        Frames(40);
        EXPECT_TRUE(staying->activeSelf());
        EXPECT_FALSE(closing->activeSelf());
        // Empties the stack so that the next case starts from a closed screen.
        scene->CloseTopmostPopup();
        Frames(40);
        EXPECT_TRUE(scene->NoPopUpOpened());
        EXPECT_EQ(PanelObjects(), 0);
    }
}

TEST_F(PopUpFrameworkTest, OpeningAnOpenPopUpAgainNeedsStillOneClose) {
    OpenPlain(first, true);
    // The second opening adds no stack entry, no panel and no OpenPopUp event; otherwise one close
    // would leave the pop-up listed or a panel behind.
    OpenPlain(first, true);
    EXPECT_EQ(scene->currentPopups.size(), 1u);
    EXPECT_EQ(PanelObjects(), 1);
    EXPECT_EQ(std::count(raised.begin(), raised.end(), "OpenPopUp"), 1);
    first->GetComponent<PopUp>()->Close();
    EXPECT_TRUE(scene->NoPopUpOpened());
    EXPECT_EQ(closeCounts, std::vector<int>{1});
}

TEST_F(PopUpFrameworkTest, ASecondTapOnAClosingAlertReachesNothingBeneathIt) {
    // The alert over the first pop-up, whose panel catches touches; under them both, the screen's
    // buttons.
    OpenPlain(first, true);
    scene->OpenAlertPopUp("Attention", "Ads can not be loaded!");
    Frames(30);
    Press("Canvas/AlertPopUp/Panel/Close");
    // Six frames cover the button's 0.1 s delay: the alert is off the stack by now but still
    // visible, as its close animation takes 0.5 s.
    Frames(6);
    ASSERT_EQ(scene->currentPopups.size(), 1u);
    // Taps on the same point while it fades, and on the screen's own buttons.
    for (int i = 0; i < 6; ++i) {
        Press("Canvas/AlertPopUp/Panel/Close");
        Press("Canvas/Support");
        Press("Canvas/Play");
        Frames(3);
    }
    Frames(40);
    // Only the alert's close was counted. A tap that closed the first pop-up as well would have
    // added a 1.
    EXPECT_EQ(closeCounts, std::vector<int>{2});
    ASSERT_EQ(scene->currentPopups.size(), 1u);
    EXPECT_EQ(scene->currentPopups.front().get(), first);
    EXPECT_EQ(actions, 0);
}

TEST_F(PopUpFrameworkTest, AButtonWhosePopUpIsNoLongerOnTopWhenItActsDoesNothing) {
    scene->OpenAlertPopUp("Attention", "Ads can not be loaded!");
    Frames(30);
    Press("Canvas/AlertPopUp/Panel/Close");
    // Something opens over the alert between the tap and the action.
    Frames(2);
    // Two frames after the tap is still inside the 0.1 s delay, so the alert loses the top place
    // before its button acts. The ten frames that follow take the action well past its due time.
    OpenPlain(second, false);
    Frames(10);
    EXPECT_EQ(scene->currentPopups.size(), 2u) << "the alert's close came too late to act";
    EXPECT_TRUE(closeCounts.empty());
    // The screen's own button, tapped just before a pop-up opens, does not act under it either.
    scene->CloseTopmostPopup();
    scene->CloseTopmostPopup();
    // Lets both close animations finish, so that the next tap really reaches the screen's button
    // and only the newly opened pop-up can stop its action.
    Frames(40);
    Press("Canvas/Support");
    Frames(2);
    OpenPlain(first, false);
    Frames(10);
    EXPECT_EQ(actions, 0);
}

TEST_F(PopUpFrameworkTest, PanelsRiseTowardsHalfThenTakeTheirFinalOpacity) {
    OpenPlain(first, true, false);
    OpenPlain(second, true, true);
    EXPECT_EQ(PanelAlphas(), (std::vector<float>{0, 0}));
    Frames(8);
    // The rise is linear towards 0.5 over 15 frames, whatever the final opacity: after 8 frames
    // both panels stand at 0.5 x 8 / 15, about 0.267.
    for (float a : PanelAlphas()) EXPECT_NEAR(a, 0.5f * 8 / 15, 1e-4f);
    Frames(7);
    // On the fifteenth frame each panel jumps from the shared rise to its own value, the darker
    // one to the higher.
    EXPECT_EQ(PanelAlphas(), (std::vector<float>{156.0f / 256, 216.0f / 256}));
    // Pins the divisor at 256; dividing by 255 would give about 0.612.
    EXPECT_FLOAT_EQ(156.0f / 256, 0.609375f);
    EXPECT_FLOAT_EQ(216.0f / 256, 0.84375f);
    // A panel that catches touches keeps them from what lies behind.
    Press("Canvas/Support");
    Frames(10);
    EXPECT_EQ(actions, 0);
}

TEST_F(PopUpFrameworkTest, APopUpAnimatesOpenAndStaysUntilItsCloseHasPlayed) {
    OpenPlain(first, true);
    auto* group = first->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(first->activeSelf());
    // The starting pose, clear and at 0.8 scale, is set by the opening call itself, before any
    // frame has run.
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FLOAT_EQ(first->transform().localScale.x, 0.8f);
    Frames(9);
    EXPECT_GT(group->alpha, 0.2f);
    EXPECT_LT(group->alpha, 0.8f);
    // 21 frames in all, 0.35 s, by which time the opening has settled at full opacity and scale.
    Frames(12);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_FLOAT_EQ(first->transform().localScale.x, 1);

    first->GetComponent<PopUp>()->Close();
    EXPECT_TRUE(scene->NoPopUpOpened()) << "off the stack at once";
    Frames(8);
    EXPECT_LT(group->alpha, 0.9f);
    EXPECT_LT(first->transform().localScale.x, 1.0f);
    EXPECT_TRUE(first->activeSelf());
    // 8 + 21 = 29 frames, one short of the 30 that make 0.5 s; the next frame switches the object
    // off.
    Frames(21);
    EXPECT_TRUE(first->activeSelf()) << "0.5 s from the close";
    Frames(1);
    EXPECT_FALSE(first->activeSelf());

    // Opened again before its close has ended, it stays open.
    OpenPlain(first, false);
    first->GetComponent<PopUp>()->Close();
    OpenPlain(first, false);
    // Runs past frame 30, when the interrupted close would have switched the object off; reopening
    // has to cancel that.
    Frames(40);
    EXPECT_TRUE(first->activeSelf());
}

TEST_F(PopUpFrameworkTest, TheAlertShowsItsWordsAndItsCloseControlClosesIt) {
    scene->OpenAlertPopUp("Attention", "Ads can not be loaded!");
    auto* alert = scene->_alertPopUp->GetComponent<AlertPopUp>();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->_titleText->text, "Attention");
    EXPECT_EQ(alert->_descriptionText->text, "Ads can not be loaded!");
    ASSERT_EQ(scene->currentPanels.size(), 1u);
    Frames(20);
    Press("Canvas/AlertPopUp/Panel/Close");
    Frames(4);
    EXPECT_FALSE(scene->NoPopUpOpened()) << "the action runs 0.1 s after the tap";
    Frames(1);
    EXPECT_TRUE(scene->NoPopUpOpened());
    // The close began on the frame just run, so 29 more leave the alert active and the thirtieth
    // hides it.
    Frames(29);
    EXPECT_TRUE(scene->_alertPopUp->activeSelf());
    Frames(1);
    EXPECT_FALSE(scene->_alertPopUp->activeSelf());
}

TEST_F(PopUpFrameworkTest, AButtonSoundsAtOnceActsATenthLaterAndIgnoresTapsForFourTenths) {
    SoundManager* sound = SoundManager::Instance();
    // Compared as a difference, since other sounds may already be playing.
    const int before = sound->PlayingCount();
    Press("Canvas/Support");
    EXPECT_EQ(sound->PlayingCount(), before + 1) << "the click sounds in the frame of the tap";
    EXPECT_EQ(actions, 0);
    // The tap's frame and five more make 0.1 s.
    Frames(4);
    EXPECT_EQ(actions, 0);
    Frames(1);
    EXPECT_EQ(actions, 1) << "0.1 s after the tap";
    // Two more taps within 0.4 s of the first: ignored.
    Press("Canvas/Support");
    Press("Canvas/Support");
    // An accepted tap would have acted within these 12 frames, so a count still at 1 shows the
    // taps were dropped and not merely delayed.
    Frames(12);
    EXPECT_EQ(actions, 1);
    // The waits since the first tap now add up to 5 + 12 + 10 = 27 frames, past the 24 that make
    // 0.4 s, so the next tap counts.
    Frames(10);
    Press("Canvas/Support");
    Frames(8);
    EXPECT_EQ(actions, 2);
}

TEST_F(PopUpFrameworkTest, NothingUnderAnOpenPopUpTakesATouchEvenWithoutAPanel) {
    auto* play = builder.Find("Canvas/Play")->GetComponent<GameSceneNormalButton>();
    ASSERT_NE(play, nullptr);
    // No panel, as the map opens: the shield under the pop-up takes the tap.
    OpenPlain(first, false);
    SoundManager* sound = SoundManager::Instance();
    const int before = sound->PlayingCount();
    Press("Canvas/Play");
    Press("Canvas/Support");
    Frames(10);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(sound->PlayingCount(), before) << "no sound either";
    EXPECT_FALSE(play->IsBlocked()) << "the tap never reached it";

    // A game-screen button clicked while a pop-up is open (as a key may do) does nothing and stays
    // blocked for its 0.4 s.
    PointerEventData click;
    // Calling the handler directly goes round the shield, which leaves the button's own check for
    // an open pop-up as the only thing to stop it.
    play->OnPointerClick(click);
    EXPECT_FALSE(play->IsBlocked()) << "not for it while the pop-up is open";
    EXPECT_FALSE(play->Press());
    scene->CloseTopmostPopup();
    // One frame into the 30-frame close: the stack is already empty, yet the closing pop-up still
    // has to hold back the tap.
    Frames(1);
    Press("Canvas/Play");
    Frames(7);
    EXPECT_EQ(actions, 0) << "not while the pop-up is still closing";
    Frames(30);
    Press("Canvas/Play");
    Frames(7);
    EXPECT_EQ(actions, 1) << "the screen is live once the pop-up has gone";
}

TEST_F(PopUpFrameworkTest, TheSceneFadeSurvivesTheSwitchAndEndsClear) {
    bool built = false;
    // The scene's builder only sets a flag, which shows when the switch takes place.
    World::Current().RegisterScene("Next", [&] { built = true; });
    Transition::LoadLevel("Next", 0.75f, Color::black());
    ASSERT_TRUE(Transition::transitionCanvas);
    Frames(12);
    // Half of the 0.75 s goes to the rise, so 12 frames give 0.2 / 0.375, about 0.533.
    EXPECT_NEAR(Transition::OverlayAlpha(), 12.0f / 60 / 0.375f, 1e-3f);
    EXPECT_FALSE(built);
    // 23 frames are about 0.383 s, just past the 0.375 s of the rise, so the overlay is full and
    // the switch has been made.
    Frames(11);
    EXPECT_FLOAT_EQ(Transition::OverlayAlpha(), 1);
    EXPECT_TRUE(built) << "switched behind the full colour";
    EXPECT_EQ(World::Current().activeScene(), "Next");
    ASSERT_TRUE(Transition::transitionCanvas) << "kept across the switch";
    Frames(11);
    EXPECT_GT(Transition::OverlayAlpha(), 0);
    EXPECT_LT(Transition::OverlayAlpha(), 1);
    // 48 frames in all, 0.8 s, outlast the whole fade. The canvas is then gone, and the opacity
    // reads 0 without one.
    Frames(14);
    EXPECT_FALSE(Transition::transitionCanvas);
    EXPECT_EQ(Transition::OverlayAlpha(), 0);
}
