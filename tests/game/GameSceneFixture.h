#pragma once
// The game scene as the game runs it, headless: the long-lived services booted over a fresh data
// folder and the small levels of fixtures/game_levels, frames of 1/60 s, taps at the screen point
// where a tile is drawn, and every raised event recorded with the frame it was raised in.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GameApp.h"
#include "app/GameSceneBuilder.h"
#include "board_view/BoardGUI.h"
#include "board_view/GameplayManager.h"
#include "board_view/StarsTimeBar.h"
#include "board_view/TileGUI.h"
#include "board_view/TileSpriteChanger.h"
#include "board_view/TileStackGUI.h"
#include "core/rules/TileDefinition.h"
#include "framework/EventManager.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/io/Resources.h"
#include "progress/GameManager.h"
#include "progress/PlayerPrefsManager.h"
#include "support/TempFolder.h"

namespace game_test {

inline constexpr TileType A = TileType::Tile1;
inline constexpr TileType B = TileType::Tile2;
inline constexpr TileType C = TileType::Tile3;
inline constexpr TileType D = TileType::Tile4;
inline constexpr TileType E = TileType::Tile5;
inline constexpr TileType F = TileType::Tile6;
inline constexpr TileType G = TileType::Tile7;

inline bool Near(Vector3 a, Vector3 b, float slack = 1e-3f) {
    return std::abs(a.x - b.x) < slack && std::abs(a.y - b.y) < slack && std::abs(a.z - b.z) < slack;
}

class GameSceneTest : public ::testing::Test {
  protected:
    struct Raised {
        int frame;
        std::string name;
    };

    void SetUp() override {
        World::Reset();
        Resources::ClearMounts();
        _backend = std::make_unique<HeadlessBackend>(540, 960);
        EventManager::onRaised = [this](EnumKey key) {
            events.push_back({Time::frameCount, EventName(key)});
        };
        GameApp::Boot({_data.Path(), std::string(BRINDLEMOOR_TEST_FIXTURES) + "/game_levels", 1});
    }

    // From now on the levels come from this folder of the fixtures.
    void UseLevels(const std::string& folder) {
        World::Reset();
        Resources::ClearMounts();
        GameApp::Boot({_data.Path(), std::string(BRINDLEMOOR_TEST_FIXTURES) + "/" + folder, 1});
    }

    void TearDown() override {
        EventManager::onRaised = nullptr;
        World::Reset();
        Resources::ClearMounts();
        PlayerPrefsManager::UseDataFolder(std::nullopt);
        _backend.reset();
    }

    static SavedData& Saved() { return PlayerPrefsManager::Instance()->SavedData(); }
    static GameplayManager* Gameplay() { return GameplayManager::Existing(); }
    static BoardGUI* Board() { return Gameplay()->_boardGUI; }
    static TileStackGUI* Stack() { return Gameplay()->_tileStackGUI; }

    static void CompleteTutorials(int upTo) {
        Saved().SetHasCompletedTutorial1(upTo >= 1);
        Saved().SetHasCompletedTutorial2(upTo >= 2);
        Saved().SetHasCompletedTutorial3(upTo >= 3);
        Saved().SetHasCompletedTutorial4(upTo >= 4);
    }

    // Loads the game scene at that level and runs its first frame; the tutorials before the level
    // count as finished unless said otherwise.
    void Load(int map, int level, int tutorialsDone = 4) {
        CompleteTutorials(tutorialsDone);
        GameManager::Instance()->SetMapID(map);
        GameManager::Instance()->SetLevelID(level);
        World::Current().LoadSceneImmediate(GameSceneBuilder::SceneName);
        _backend->RunFrame();
        loadFrame = Time::frameCount;
        ASSERT_NE(Gameplay(), nullptr);
        ASSERT_EQ(Gameplay()->LoadError(), "");
    }
    // Loads, then waits for play to begin.
    void Play(int map, int level, int tutorialsDone = 4) {
        Load(map, level, tutorialsDone);
        Frames(90);
        ASSERT_TRUE(Gameplay()->IsPlaying());
    }

    void Frames(int n) { _backend->RunFrames(n); }
    HeadlessBackend& Backend() { return *_backend; }
    int Now() const { return Time::frameCount; }

    // Press at the tile's drawn position in one frame, release there in the next.
    void Tap(TileGUI* tile) {
        ASSERT_NE(tile, nullptr);
        ASSERT_NE(Camera::main(), nullptr);
        const Vector3 screen = Camera::main()->WorldToScreenPoint(tile->transform().position());
        _backend->Tap({screen.x, screen.y});
    }
    // A tap, then time for the tile to land and any triple to clear.
    void TapAndSettle(TileGUI* tile) {
        Tap(tile);
        Frames(40);
    }

    static std::vector<TileGUI*> BoardTiles() { return Board()->TileGUIs(); }
    static std::vector<TileGUI*> StackTiles() { return Stack()->TileGUIs(); }
    static TileGUI* Tile(int id) {
        for (TileGUI* v : Board()->TileGUIs())
            if (v->slotIndex == id) return v;
        for (TileGUI* v : Stack()->TileGUIs())
            if (v->slotIndex == id) return v;
        return nullptr;
    }
    static std::vector<int> Ids(const std::vector<TileGUI*>& views) {
        std::vector<int> ids;
        for (TileGUI* v : views) ids.push_back(v->slotIndex);
        return ids;
    }
    static std::vector<TileType> Types(const std::vector<TileGUI*>& views) {
        std::vector<TileType> types;
        for (TileGUI* v : views) types.push_back(v->OwnerTile()->TileType());
        return types;
    }

    // Gives the board tiles, in board order, these types and their pictures.
    static void Deal(const std::vector<TileType>& types) {
        const auto views = BoardTiles();
        ASSERT_EQ(views.size(), types.size());
        ASSERT_TRUE(Gameplay()->Deal(types));
    }

    // Frames at which that event was raised, from the given frame on.
    std::vector<int> FramesOf(const std::string& name, int from = 0) const {
        std::vector<int> frames;
        for (const Raised& e : events)
            if (e.name == name && e.frame >= from) frames.push_back(e.frame);
        return frames;
    }
    bool WasRaised(const std::string& name, int from = 0) const { return !FramesOf(name, from).empty(); }

    static Color Tint(TileGUI* tile) { return tile->spriteRenderer()->color; }
    static float BarValue() { return World::Current().FindObjectOfType<StarsTimeBar>()->TimeBarValue(); }

    std::vector<Raised> events;
    int loadFrame = 0;

  private:
    TempFolder _data;
    std::unique_ptr<HeadlessBackend> _backend;
};

}  // namespace game_test
