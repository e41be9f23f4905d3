/*
 * Checks how board tiles are numbered for drawing and how a reload reshuffles their types.
 * SetTileSortingLayers numbers the whole board from 10 and returns the next unused order; that
 * value is then passed to SetEnabledTileSortingLayers, which renumbers only the pickable tiles
 * from there on. Results are written into the vector in place, so the expected orders are listed
 * by board index, not by drawing order. Reload gets its shuffle as a callback, which here draws on
 * the seeded global Random.
 */
#include <gtest/gtest.h>

#include "core/rules/BoardRules.h"
#include "framework/Extension.h"
#include "platform/engine/Random.h"
#include "support/TestLevels.h"

namespace {
using test_levels::CountTypes;

// Grid steps are 1.2 apart and layer 2 is shifted by 0.6, so At(4, 4, 2) lies at 4 * 1.2 + 0.6 =
// 5.4 on both axes. Tiles start out pickable.
BoardTile At(int x, int y, int layer, TileType type = TileType::Tile1) {
    return {type, layer, LevelEditorTile(x, y, layer).BoardPosition(), true, 0};
}

// Takes the position as given instead of deriving it from a grid slot, so the layer number can be
// extreme without affecting the place.
BoardTile AtPoint(float x, float y, int layer) {
    return {TileType::Tile1, layer, {x, y, 0.0f}, true, 0};
}

TEST(BoardRulesTest, OneLayerBoardIsDrawnColumnByColumnTopDownTwice) {
    // Board order scrambled against the drawing order.
    std::vector<BoardTile> board{At(1, 0, 1), At(0, 0, 1), At(1, 1, 1), At(0, 2, 1), At(0, 1, 1)};
    const int next = BoardRules::SetTileSortingLayers(board);
    EXPECT_EQ(next, 15);
    // Column 0 from the top gives (0,2)=10, (0,1)=11, (0,0)=12, then column 1 gives (1,1)=13,
    // (1,0)=14.
    const std::vector<int> full{14, 12, 13, 10, 11};
    for (std::size_t i = 0; i < board.size(); ++i) EXPECT_EQ(board[i].sortingOrder, full[i]) << i;

    // One layer: every tile is free.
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
    // Layer 1 takes 10 to 13: tiles 5 and 2 in column 0, then the equal pair 1 and 3 in board
    // order. Layer 2 follows with 14 and layer 3 with 15.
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
    // The flag is set by hand because the numbering reads isPickable and does not work out
    // coverage here.
    board[1].isPickable = false;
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
    EXPECT_EQ(BoardRules::SetTileSortingLayers(board), 14);
    // Four distinct layers take just four orders, 10 to 13, however wide the gaps between their
    // numbers.
    EXPECT_EQ(board[2].sortingOrder, 10);
    EXPECT_EQ(board[0].sortingOrder, 13);
}

TEST(BoardRulesTest, EmptyBoard) {
    std::vector<BoardTile> board;
    EXPECT_EQ(BoardRules::SetTileSortingLayers(board), 10);
    EXPECT_EQ(BoardRules::SetEnabledTileSortingLayers(board, 42), 42);
    BoardRules::Reload(board, [](std::vector<TileType>& types) { Extension::Shuffle(types); });
}

TEST(BoardRulesTest, ReloadKeepsPlacesAndTheCountOfEveryType) {
    std::vector<BoardTile> board;
    for (int i = 0; i < 12; ++i) board.push_back(At(i % 4, i / 4, 1 + i % 2, static_cast<TileType>(i / 3)));
    board[5].isPickable = false;
    const auto before = board;
    // Gathered over all ten seeds, since a single shuffle may happen to leave the types as they
    // were.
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
