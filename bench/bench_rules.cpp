// The rules on a large board: 300 tiles in 6 layers, 20 types.
#include <benchmark/benchmark.h>

#include "../tests/support/TestLevels.h"
#include "core/LevelFile.h"
#include "core/rules/HintSearch.h"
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
        BoardRules::SetTilesPickablity(board, 6);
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
}  // namespace
