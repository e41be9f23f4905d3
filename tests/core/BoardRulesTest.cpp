#include <gtest/gtest.h>

#include "core/rules/BoardRules.h"
#include "framework/Extension.h"
#include "platform/engine/Random.h"
#include "support/TestLevels.h"

namespace {
using test_levels::CountTypes;

BoardTile At(int x, int y, int layer, TileType type = TileType::Tile1) {
    return {type, layer, LevelEditorTile(x, y, layer).BoardPosition(), true, 0};
}

BoardTile AtPoint(float x, float y, int layer) {
    return {TileType::Tile1, layer, {x, y, 0.0f}, true, 0};
}

TEST(BoardRulesTest, CoveringDistances) {
    struct Case {
        const char* what;
        BoardTile below;
        BoardTile above;
        int layers;
        bool covered;
    };
    const Case cases[] = {
        {"next layer, half a tile diagonally (0.85)", AtPoint(1.2f, 1.2f, 1), AtPoint(1.8f, 1.8f, 2), 2,
         true},
        {"next layer, one column and a half away", AtPoint(3.6f, 1.2f, 1), AtPoint(1.8f, 1.8f, 2), 2, false},
        {"two layers up on the same spot (0)", At(4, 4, 1), At(4, 4, 3), 3, true},
        {"two layers up one column away (1.2)", At(4, 4, 1), At(5, 4, 3), 3, false},
        {"two layers up one row away (1.2)", At(4, 4, 1), At(4, 3, 3), 3, false},
        {"next layer, each of the four below", At(3, 3, 1), At(2, 2, 2), 2, true},
        {"even layer under odd layer", At(2, 2, 2), At(3, 3, 3), 3, true},
        {"same layer never covers", At(4, 4, 1), At(4, 4, 1), 1, false},
        {"a lower tile never covers", At(4, 4, 2), At(4, 4, 1), 2, false},
        {"just inside the threshold", AtPoint(0.0f, 0.0f, 1), AtPoint(0.999f, 0.0f, 2), 2, true},
        {"exactly at the threshold", AtPoint(0.0f, 0.0f, 1), AtPoint(1.0f, 0.0f, 2), 2, false},
        {"z is ignored", AtPoint(0.0f, 0.0f, 1), {TileType::Tile1, 2, {0.0f, 0.0f, 50.0f}, true, 0}, 2, true},
        {"layers above the holders are not looked at", At(4, 4, 1), At(4, 4, 3), 2, false},
    };
    for (const auto& c : cases) {
        std::vector<BoardTile> board{c.below, c.above};
        board[0].isPickable = c.covered;  // the rule must set the flag both ways
        BoardRules::SetTilesPickablity(board, c.layers);
        EXPECT_EQ(board[0].isPickable, !c.covered) << c.what;
    }
}

TEST(BoardRulesTest, LayersOfOneShapeLeaveOnlyTheTopFree) {
    Random::InitState(3);
    auto tiles = test_levels::GridLevel(120, 5, 4).GetTiles(TutorialType::None);
    ASSERT_TRUE(tiles);
    auto board = test_levels::BoardOf(tiles.Value());
    BoardRules::SetTilesPickablity(board, 4);
    int free = 0;
    for (const auto& tile : board) {
        if (tile.layer == 4) {
            EXPECT_TRUE(tile.isPickable);
        }
        free += tile.isPickable;
    }
    // Every layer fills the same rows, so each lower tile lies under the layer two up or under
    // the half-shifted layer right above.
    EXPECT_EQ(free, 30);
}

TEST(BoardRulesTest, OneLayerBoardIsDrawnColumnByColumnTopDownTwice) {
    // Board order scrambled against the drawing order.
    std::vector<BoardTile> board{At(1, 0, 1), At(0, 0, 1), At(1, 1, 1), At(0, 2, 1), At(0, 1, 1)};
    const int next = BoardRules::SetTileSortingLayers(board);
    EXPECT_EQ(next, 15);
    const std::vector<int> full{14, 12, 13, 10, 11};
    for (std::size_t i = 0; i < board.size(); ++i) EXPECT_EQ(board[i].sortingOrder, full[i]) << i;

    BoardRules::SetTilesPickablity(board, 1);
    EXPECT_EQ(BoardRules::SetEnabledTileSortingLayers(board, next), 20);
    for (std::size_t i = 0; i < board.size(); ++i) EXPECT_EQ(board[i].sortingOrder, full[i] + 5) << i;
}

TEST(BoardRulesTest, FullOrderIsLayerThenColumnThenTopDownWithTiesInBoardOrder) {
    std::vector<BoardTile> board{
        At(0, 0, 2),  // 0
        At(3, 1, 1),  // 1
        At(0, 5, 1),  // 2
        At(3, 1, 1),  // 3: same place as 1, comes after it
        At(0, 5, 3),  // 4
        At(0, 9, 1),  // 5
    };
    EXPECT_EQ(BoardRules::SetTileSortingLayers(board), 16);
    const std::vector<int> expected{14, 12, 11, 13, 15, 10};
    for (std::size_t i = 0; i < board.size(); ++i) EXPECT_EQ(board[i].sortingOrder, expected[i]) << i;
}

TEST(BoardRulesTest, FreeTilesAreRaisedAboveEverythingAndCoveredOnesKeepTheirOrders) {
    std::vector<BoardTile> board{
        At(1, 1, 1),  // (1.2, 1.2) free
        At(5, 5, 1),  // (6.0, 6.0) covered by the layer 2 tile
        At(0, 1, 1),  // (0, 1.2) free
        At(4, 4, 2),  // (5.4, 5.4) free
        At(0, 2, 1),  // (0, 2.4) free
    };
    BoardRules::SetTilesPickablity(board, 2);
    EXPECT_EQ((std::vector<bool>{board[0].isPickable, board[1].isPickable, board[2].isPickable,
                                 board[3].isPickable, board[4].isPickable}),
              (std::vector<bool>{true, false, true, true, true}));
    const int n = BoardRules::SetTileSortingLayers(board);
    EXPECT_EQ(n, 15);
    const int covered = board[1].sortingOrder;
    EXPECT_EQ(BoardRules::SetEnabledTileSortingLayers(board, n), 19);
    EXPECT_EQ(board[4].sortingOrder, 15);  // (0, 2.4)
    EXPECT_EQ(board[2].sortingOrder, 16);  // (0, 1.2)
    EXPECT_EQ(board[0].sortingOrder, 17);  // (1.2, 1.2)
    EXPECT_EQ(board[3].sortingOrder, 18);  // (5.4, 5.4)
    EXPECT_EQ(board[1].sortingOrder, covered);
    // The counter only grows: a second pass raises them again.
    EXPECT_EQ(BoardRules::SetEnabledTileSortingLayers(board, 19), 23);
    EXPECT_EQ(board[4].sortingOrder, 19);
}

TEST(BoardRulesTest, ExtremeLayerNumbersNeitherOverflowNorCrawl) {
    std::vector<BoardTile> board{AtPoint(0, 0, INT32_MAX), AtPoint(0, 0, INT32_MAX - 1),
                                 AtPoint(0, 0, INT32_MIN), AtPoint(0, 0, 0)};
    BoardRules::SetTilesPickablity(board, INT32_MAX);
    EXPECT_EQ((std::vector<bool>{board[0].isPickable, board[1].isPickable, board[2].isPickable,
                                 board[3].isPickable}),
              (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(BoardRules::SetTileSortingLayers(board), 14);
    EXPECT_EQ(board[2].sortingOrder, 10);
    EXPECT_EQ(board[0].sortingOrder, 13);
}

TEST(BoardRulesTest, EmptyBoard) {
    std::vector<BoardTile> board;
    BoardRules::SetTilesPickablity(board, 3);
    EXPECT_EQ(BoardRules::SetTileSortingLayers(board), 10);
    EXPECT_EQ(BoardRules::SetEnabledTileSortingLayers(board, 42), 42);
    BoardRules::Reload(board, [](std::vector<TileType>& types) { Extension::Shuffle(types); });
    BoardRules::SetTilesPickablity(board, 0);
}

TEST(BoardRulesTest, ReloadKeepsPlacesAndTheCountOfEveryType) {
    std::vector<BoardTile> board;
    for (int i = 0; i < 12; ++i) board.push_back(At(i % 4, i / 4, 1 + i % 2, static_cast<TileType>(i / 3)));
    board[5].isPickable = false;
    const auto before = board;
    bool changed = false;
    for (int seed = 0; seed < 10; ++seed) {
        Random::InitState(seed);
        auto shuffled = before;
        BoardRules::Reload(shuffled, [](std::vector<TileType>& types) { Extension::Shuffle(types); });
        EXPECT_EQ(CountTypes(shuffled), CountTypes(before));
        for (std::size_t i = 0; i < board.size(); ++i) {
            EXPECT_EQ(shuffled[i].position, before[i].position);
            EXPECT_EQ(shuffled[i].layer, before[i].layer);
            EXPECT_EQ(shuffled[i].isPickable, before[i].isPickable);
            changed |= shuffled[i].type != before[i].type;
        }
    }
    EXPECT_TRUE(changed);
}

}  // namespace
