// Frames of the game scene, headless and without drawing, on a level of 300 tiles in 6 layers.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "app/GameApp.h"
#include "app/GameSceneBuilder.h"
#include "board_view/BoardGUI.h"
#include "board_view/GameplayManager.h"
#include "board_view/TileGUI.h"
#include "board_view/TileStackGUI.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/World.h"
#include "platform/gfx/Camera.h"
#include "platform/io/Resources.h"
#include "progress/GameManager.h"
#include "progress/PlayerPrefsManager.h"
#include "ui/GameScene.h"

namespace fs = std::filesystem;

namespace {

// The game booted over a fresh data folder and the 300-tile level, played from its start.
class Game {
  public:
    Game() : _backend(1080, 1920) {
        std::string pattern = (fs::temp_directory_path() / "brindlemoor-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) _data = pattern;
        World::Reset();
        const fs::path levels =
            fs::path(__FILE__).parent_path().parent_path() / "tests/fixtures/bench_levels";
        GameApp::Boot({_data, levels, 1});
        SavedData& saved = PlayerPrefsManager::Instance()->SavedData();
        saved.SetHasCompletedTutorial1(true);
        saved.SetHasCompletedTutorial2(true);
        saved.SetHasCompletedTutorial3(true);
        saved.SetHasCompletedTutorial4(true);
    }
    ~Game() {
        World::Reset();
        Resources::ClearMounts();
        std::error_code ec;
        if (!_data.empty()) fs::remove_all(_data, ec);
    }

    // False when the level did not load or play did not begin.
    bool Restart() {
        GameManager::Instance()->SetMapID(1);
        GameManager::Instance()->SetLevelID(1);
        World::Current().LoadSceneImmediate(GameSceneBuilder::SceneName);
        for (int i = 0; i < 240 && !Playing(); ++i) _backend.RunFrame();
        return Playing() && Gameplay()->CurrentLevel().numberOfTiles == 300;
    }
    static GameplayManager* Gameplay() { return GameplayManager::Existing(); }
    static bool Playing() { return Gameplay() && Gameplay()->IsPlaying(); }

    // A free tile of a type already in the tray if there is one, so that triples keep clearing.
    static TileGUI* NextPick() {
        std::map<TileType, int> tray;
        for (TileGUI* v : Gameplay()->_tileStackGUI->TileGUIs()) ++tray[v->OwnerTile()->TileType()];
        TileGUI* any = nullptr;
        TileGUI* best = nullptr;
        int bestCount = 0;
        for (TileGUI* v : Gameplay()->_boardGUI->TileGUIs()) {
            if (!v->IsPickable) continue;
            if (!any) any = v;
            const int n = tray.count(v->OwnerTile()->TileType()) ? tray[v->OwnerTile()->TileType()] : 0;
            if (n > bestCount) bestCount = n, best = v;
        }
        return best ? best : any;
    }
    // Whether a pick can still be made without filling the tray.
    static bool RoomForAPick() {
        return Playing() && Gameplay()->_tileStackGUI->TileGUIs().size() < 6 &&
               Gameplay()->_boardGUI->TileGUIs().size() > 3;
    }

    HeadlessBackend& backend() { return _backend; }

  private:
    HeadlessBackend _backend;
    fs::path _data;
};

void BM_FramePlay(benchmark::State& state) {
    Game game;
    if (!game.Restart()) {
        state.SkipWithError("the 300-tile level did not start");
        return;
    }
    // A few tiles in the tray and on their way, as in the middle of a level.
    for (int i = 0; i < 3; ++i) {
        TileGUI* tile = Game::NextPick();
        const Vector3 p = Camera::main()->WorldToScreenPoint(tile->transform().position());
        game.backend().Tap({p.x, p.y});
        game.backend().RunFrames(40);
    }
    for (auto _ : state) game.backend().RunFrame();
}
BENCHMARK(BM_FramePlay)->Unit(benchmark::kMicrosecond);

// From the press on a free tile through to the frame it rests in its slot: a press frame, the
// release frame that picks it, and 18 frames of flight.
void BM_PickToLanding(benchmark::State& state) {
    Game game;
    if (!game.Restart()) {
        state.SkipWithError("the 300-tile level did not start");
        return;
    }
    int64_t frames = 0;
    // The frame of the release does the pick's work: the board's statuses and the tray's slot.
    double releaseSeconds = 0;
    for (auto _ : state) {
        if (!Game::RoomForAPick()) {
            state.PauseTiming();
            // Let the last triple clear, then start over when the tray is nearly full.
            game.backend().RunFrames(40);
            if (!Game::RoomForAPick() && !game.Restart()) {
                state.SkipWithError("the level did not restart");
                return;
            }
            state.ResumeTiming();
        }
        TileGUI* tile = Game::NextPick();
        if (!tile) {
            state.SkipWithError("no free tile");
            return;
        }
        const Vector3 p = Camera::main()->WorldToScreenPoint(tile->transform().position());
        game.backend().SetPointer({p.x, p.y}, true);
        game.backend().RunFrame();
        game.backend().SetPointer({p.x, p.y}, false);
        const auto releaseStart = std::chrono::steady_clock::now();
        game.backend().RunFrame();
        releaseSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - releaseStart).count();
        frames += 2;
        const Vector3 slot = tile->CurrentPosition();
        for (int i = 0; i < 30; ++i) {
            const Vector3 at = tile->transform().position();
            if (std::abs(at.x - slot.x) < 1e-4f && std::abs(at.y - slot.y) < 1e-4f) break;
            game.backend().RunFrame();
            ++frames;
        }
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["time_per_frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["release_frame_us"] =
        benchmark::Counter(releaseSeconds * 1e6, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PickToLanding)->Unit(benchmark::kMicrosecond);

// A frame in which nothing changes, drawing included (the list of quads is written down and found
// the same as the last one): the pause pop-up open over the 300-tile board, every pop-up of the
// scene loaded.
void BM_FrameStill(benchmark::State& state) {
    Game game;
    if (!game.Restart()) {
        state.SkipWithError("the 300-tile level did not start");
        return;
    }
    GameScene* scene = World::Current().FindObjectOfType<GameScene>();
    if (!scene) {
        state.SkipWithError("no game screen");
        return;
    }
    scene->OpenPausePopUp();
    for (int i = 0; i < 90; ++i) {
        game.backend().RunFrame();
        game.backend().RenderIfChanged();
    }
    int64_t drawn = 0;
    for (auto _ : state) {
        game.backend().RunFrame();
        drawn += game.backend().RenderIfChanged().drawn;
    }
    if (drawn > 0) state.SkipWithError("the screen was not still");
}
BENCHMARK(BM_FrameStill)->Unit(benchmark::kMicrosecond);

}  // namespace
