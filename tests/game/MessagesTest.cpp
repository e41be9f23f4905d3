#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameApp.h"
#include "app/GameSceneBuilder.h"
#include "board_view/GameplayManager.h"
#include "framework/EventManager.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/World.h"
#include "platform/io/Resources.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "progress/PlayerPrefsManager.h"
#include "support/TempFolder.h"
#include "tutorial/TutorialManager.h"
#include "ui/GameScene.h"

namespace {

// The game screen over a levels folder and a data folder of the test's making.
class MessagesTest : public ::testing::Test {
  protected:
    TempFolder levels;
    TempFolder data;
    std::unique_ptr<HeadlessBackend> backend;

    void Start(const std::filesystem::path& dataFolder) {
        World::Reset();
        Resources::ClearMounts();
        backend = std::make_unique<HeadlessBackend>(540, 960);
        GameApp::Boot({dataFolder, levels.Path(), 1});
        World::Current().LoadSceneImmediate(GameSceneBuilder::SceneName);
        backend->RunFrames(2);
    }
    void TearDown() override {
        World::Reset();
        Resources::ClearMounts();
        PlayerPrefsManager::UseDataFolder(std::nullopt);
        backend.reset();
    }
    static GameScene* Scene() { return World::Current().FindObjectOfType<GameScene>(); }
};

}  // namespace

TEST_F(MessagesTest, ALevelThatCannotBeReadIsExplainedOnScreen) {
    WriteFile(levels / "Map-1_Level-1.json", "{\"width\": 3, \"numberOfTiles\": ");
    Start(data.Path());
    ASSERT_NE(Scene(), nullptr);
    const std::string& shown = Scene()->_messageText->text;
    EXPECT_EQ(shown.rfind("This level could not be loaded.\n", 0), 0u) << shown;
    EXPECT_NE(shown.find("Map-1_Level-1"), std::string::npos) << "names the file: " << shown;
    EXPECT_EQ(GameplayManager::Existing()->CurrentGameState(), GameState::NotPlaying);
    backend->RunFrames(120);
    EXPECT_FALSE(GameplayManager::Existing()->IsPlaying()) << "nothing to play, so play never starts";
}

TEST_F(MessagesTest, ProgressThatCannotBeWrittenIsToldToThePlayer) {
    WriteFile(levels / "Map-1_Level-1.json",
              R"({"width": 3, "height": 1, "numberOfItemTypes": 1, "numberOfTiles": 3, "levelEditorTiles":
                  [{"indexX": 0, "indexY": 0, "layer": 1}, {"indexX": 1, "indexY": 0, "layer": 1},
                   {"indexX": 2, "indexY": 0, "layer": 1}]})");
    // A file where the data folder should be: nothing can be stored.
    const std::filesystem::path blocked = data / "blocked";
    WriteFile(blocked, "not a folder");
    Start(blocked);
    EXPECT_TRUE(Scene()->_messageText->text.empty());
    ASSERT_FALSE(PlayerPrefsManager::Instance()->LastSaveError().empty());
    EXPECT_EQ(Scene()->_noticeText->text.rfind("Your progress could not be saved: ", 0), 0u)
        << Scene()->_noticeText->text;
    // Said over the board for a few seconds, above the booster buttons, then out of the way.
    auto* shown = Scene()->_noticeAnimator->GetComponent<CanvasGroup>();
    backend->RunFrames(30);
    EXPECT_GT(shown->alpha, 0.9f);
    // Over the booster buttons and the pop-ups, and over the lessons' dimming, wherever the lesson
    // puts the game's own canvas.
    const Canvas* notice =
        Scene()->_noticeAnimator->transform().parent()->gameObject()->GetComponent<Canvas>();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isRootCanvas());
    Canvas* game = Scene()->GetComponent<Canvas>();
    const Canvas* dim = World::Current().FindObjectOfType<TutorialManager>()->_tutorialCanvas.get();
    EXPECT_TRUE(Canvas::DrawsBefore(*dim, *notice));
    EXPECT_TRUE(Canvas::DrawsBefore(*game, *notice)) << "drawn under the booster buttons or the pop-ups";
    game->sortingLayerName = TutorialManager::contentCanvasTutorialSortingLayerName;
    EXPECT_TRUE(Canvas::DrawsBefore(*game, *notice)) << "drawn under the booster buttons in a lesson";
    game->sortingLayerName = TutorialManager::contentCanvasDefaultSortingLayerName;
    backend->RunFrames(60 * 8);
    EXPECT_FLOAT_EQ(shown->alpha, 0.f);
    EXPECT_TRUE(GameplayManager::Existing()->IsPlaying()) << "play goes on";

    // Said again at the start of the next level (a restart here), with the same reason.
    EventManager::Invoke<GameEventType::RestartLevel>();
    backend->RunFrames(30);
    EXPECT_GT(shown->alpha, 0.9f) << "a restarted level says nothing of the progress not kept";
}
