// A phone's back key, and the browser's back gesture that arrives as it: what it closes or opens.
#include "GameSceneFixture.h"
#include "app/GameApp.h"
#include "framework/EventManager.h"
#include "platform/device/Device.h"
#include "ui/GameScene.h"

using namespace game_test;

namespace {

// Plays a level, sends back presses through GameApp::Back and checks both its answer and the names
// of the pop-ups left open. The answer is true when the press opened or closed something and false
// when the open pop-up stays. Frames run between a press and the check of the list.
class BackKeyTest : public GameSceneTest {
  protected:
    static GameScene* Scene() { return World::Current().FindObjectOfType<GameScene>(); }
    // Names in stacking order, the top pop-up last; null entries are skipped.
    static std::vector<std::string> Open() {
        std::vector<std::string> names;
        for (const auto& p : Scene()->currentPopups)
            if (p) names.push_back(p->name);
        return names;
    }
};

TEST_F(BackKeyTest, ClosesTheTopPopUpOnlyAndInALevelWithNoneOpensThePause) {
    Play(2, 1);
    ASSERT_TRUE(Gameplay()->IsPlaying());
    EXPECT_TRUE(GameApp::Back());
    Frames(30);
    ASSERT_EQ(Open(), std::vector<std::string>{"PausePopUp"});
    EXPECT_FALSE(Gameplay()->IsPlaying());

    // Two pop-ups: back takes only the top one, then the one below.
    Scene()->OpenThemePopUp();
    Frames(30);
    // The extra parentheses keep the macro from splitting the list at its comma.
    ASSERT_EQ(Open(), (std::vector<std::string>{"PausePopUp", "ThemePopUp"}));
    EXPECT_TRUE(GameApp::Back());
    Frames(30);
    EXPECT_EQ(Open(), std::vector<std::string>{"PausePopUp"});
    EXPECT_TRUE(GameApp::Back());
    Frames(40);
    EXPECT_TRUE(Open().empty());
    EXPECT_TRUE(Gameplay()->IsPlaying()) << "play goes on after the pause closed";
}

TEST_F(BackKeyTest, ALevelsResultWaitsForItsOwnChoice) {
    Play(2, 1);
    // The win is recorded and raised directly, so no tiles need picking.
    GameManager::Instance()->CompleteLevel(3);
    EventManager::Invoke<GameEventType::WinLevel>(3);
    Frames(120);
    ASSERT_EQ(Open(), std::vector<std::string>{"VictoryPopUp"});
    EXPECT_FALSE(GameApp::Back()) << "the victory has no close control: back must not strand the player";
    // Half a second, so that a delayed close would show too.
    Frames(30);
    EXPECT_EQ(Open(), std::vector<std::string>{"VictoryPopUp"});
}

}  // namespace
