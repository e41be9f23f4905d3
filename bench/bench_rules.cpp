// The rules on a large board: 300 tiles in 6 layers, 20 types.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "../tests/support/TestLevels.h"
#include "core/LevelFile.h"
#include "core/rules/HintSearch.h"
#include "core/rules/PlayState.h"
#include "platform/engine/Random.h"

namespace {
const Level& BigLevel() {
    static const Level level = test_levels::GridLevel(300, 20, 6);
    return level;
}

std::vector<BoardTile> BigBoard() {
    Random::InitState(1);
    auto tiles = BigLevel().GetTiles(TutorialType::None);
    return test_levels::BoardOf(tiles.Value());
}

void BM_ReadAndDeal(benchmark::State& state) {
    const std::string json = test_levels::LevelJson(BigLevel());
    for (auto _ : state) {
        auto level = ReadLevel(json, "Map-1_Level-1");
        auto tiles = level.Value().GetTiles(TutorialType::None);
        benchmark::DoNotOptimize(tiles.Value().data());
    }
}
BENCHMARK(BM_ReadAndDeal)->Unit(benchmark::kMicrosecond);

void BM_CoverAndOrder(benchmark::State& state) {
    auto board = BigBoard();
    for (auto _ : state) {
        const auto covers = PlayRules::CoverGraph(PlayRules::LatticeOf(BigLevel().levelEditorTiles), 6);
        benchmark::DoNotOptimize(covers.data());
        benchmark::DoNotOptimize(BoardRules::SetEnabledTileSortingLayers(board, 310));
    }
}
BENCHMARK(BM_CoverAndOrder)->Unit(benchmark::kMicrosecond);

// Six different types in the stack leave no room for any hint, so every layer is searched.
void BM_Hint(benchmark::State& state) {
    const auto board = BigBoard();
    const std::vector<TileType> stack{TileType::Tile1, TileType::Tile2, TileType::Tile3,
                                      TileType::Tile4, TileType::Tile5, TileType::Tile6};
    for (auto _ : state) benchmark::DoNotOptimize(HintSearch::CheckUseHints(board, 6, stack));
}
BENCHMARK(BM_Hint)->Unit(benchmark::kMicrosecond);

PlayState BigPlay() {
    Random::InitState(1);
    auto tiles = BigLevel().GetTiles(TutorialType::None);
    PlaySetup setup;
    setup.numberOfLayers = BigLevel().numberOfLayers;
    setup.places = PlayRules::LatticeOf(BigLevel().levelEditorTiles);
    for (const auto& tile : tiles.Value()) setup.types.push_back(tile->TileType());
    setup.boosters = {0, 1000, 0};
    return *PlayState::Start(setup);
}

// One pick through the play model: the free tile whose type the tray holds most of, else the first
// free one. A decided play starts over, outside the clock.
TileId NextPick(const PlayState& play) {
    const auto free = play.PickableTiles();
    const auto tray = TileStackRules::TileTypes(play.tray);
    TileId best = free.front();
    long held = -1;
    for (TileId id : free) {
        const long count = std::count(tray.begin(), tray.end(), play.TypeOf(id));
        if (count > held) {
            held = count;
            best = id;
        }
    }
    return best;
}

void BM_ApplyPick(benchmark::State& state) {
    const PlayState start = BigPlay();
    PlayState play = start;
    int64_t picks = 0;
    for (auto _ : state) {
        if (play.IsDecided()) {
            state.PauseTiming();
            play = start;
            state.ResumeTiming();
        }
        const TileId pick = NextPick(play);
        benchmark::DoNotOptimize(Apply(play, move::Pick{pick}, {}));
        ++picks;
    }
    state.SetItemsProcessed(picks);
}
BENCHMARK(BM_ApplyPick)->Unit(benchmark::kMicrosecond);

// A whole level played out from the deal, a hint whenever one fits and the tray is not empty,
// else the pick above, until it is won or lost.
void BM_PlayOutLevel(benchmark::State& state) {
    const PlayState start = BigPlay();
    int64_t moves = 0;
    for (auto _ : state) {
        PlayState play = start;
        while (!play.IsDecided()) {
            const bool hint = play.TilesInTray() > 0 && HintSearch::CheckUseHints(play).has_value();
            Apply(play, hint ? PlayMove{move::Hint{}} : PlayMove{move::Pick{NextPick(play)}}, {});
            ++moves;
        }
        benchmark::DoNotOptimize(play.outcome);
    }
    state.SetItemsProcessed(moves);
}
BENCHMARK(BM_PlayOutLevel)->Unit(benchmark::kMicrosecond);
}  // namespace
