#include <gtest/gtest.h>

#include "core/rules/HintSearch.h"
#include "core/rules/LevelEditorTile.h"

namespace {
constexpr TileType A = TileType::Tile1;
constexpr TileType B = TileType::Tile2;
constexpr TileType C = TileType::Tile3;
constexpr TileType D = TileType::Tile4;
constexpr TileType E = TileType::Tile5;
constexpr TileType F = TileType::Tile6;

BoardTile T(TileType type, int layer, int x, int y) {
    return {type, layer, LevelEditorTile(x, y, layer).BoardPosition(), true, 0};
}

using Hint = std::optional<std::vector<std::size_t>>;

Hint Search(const std::vector<BoardTile>& board, int layers, std::vector<TileType> stack) {
    return HintSearch::CheckUseHints(board, layers, stack);
}

TEST(HintSearchTest, EmptyStackTakesATripleOfTheTopLayerInDrawingPosition) {
    const std::vector<BoardTile> board{
        T(A, 1, 0, 0), T(A, 1, 1, 0), T(A, 1, 2, 0),                 // a triple below, never reached
        T(A, 2, 5, 0), T(A, 2, 1, 3), T(B, 2, 2, 2), T(A, 2, 1, 6),  // top layer: A, A, B, A
    };
    // Column x = 1 first, top (y = 6) down, then the column of x = 5.
    EXPECT_EQ(Search(board, 2, {}), (Hint{{6, 4, 3}}));
}

TEST(HintSearchTest, EmptyStackReachesDownAndTakesTheTypeEnteredFirst) {
    const std::vector<BoardTile> board{
        T(B, 1, 0, 0), T(A, 1, 1, 0),                                // layer below: B, A
        T(A, 2, 2, 2), T(A, 2, 3, 2), T(B, 2, 4, 2), T(B, 2, 5, 2),  // top: A, A, B, B
    };
    EXPECT_EQ(Search(board, 2, {}), (Hint{{1, 2, 3}}));
}

TEST(HintSearchTest, StackPairIsCompletedBeforeTheSingle) {
    const std::vector<BoardTile> board{T(B, 2, 0, 0), T(A, 2, 3, 0), T(B, 1, 5, 5), T(A, 1, 6, 6)};
    EXPECT_EQ(Search(board, 2, {B, A, A}), (Hint{{1}}));
}

TEST(HintSearchTest, SixDifferentTypesInTheStackLeaveNoRoom) {
    const std::vector<BoardTile> board{T(A, 1, 0, 0), T(A, 1, 1, 0), T(B, 1, 2, 0), T(B, 1, 3, 0),
                                       T(C, 1, 4, 0), T(C, 1, 5, 0), T(D, 1, 6, 0), T(D, 1, 7, 0),
                                       T(E, 1, 0, 1), T(E, 1, 1, 1), T(F, 1, 2, 1), T(F, 1, 3, 1)};
    EXPECT_EQ(Search(board, 1, {A, B, C, D, E, F}), std::nullopt);
}

TEST(HintSearchTest, ThreePairsTieAndTheFirstIsCompleted) {
    const std::vector<BoardTile> board{T(C, 3, 0, 0), T(B, 3, 1, 0), T(A, 3, 2, 0)};
    EXPECT_EQ(Search(board, 3, {A, A, B, B, C, C}), (Hint{{2}}));
}

TEST(HintSearchTest, LargerGroupDoesNotWinWhenItsTilesLieDeeper) {
    const std::vector<BoardTile> board{T(A, 1, 0, 0), T(B, 2, 3, 3), T(C, 3, 4, 4), T(C, 3, 1, 4)};
    // Column x = 1.2 before x = 4.8.
    EXPECT_EQ(Search(board, 3, {C, A, A}), (Hint{{3, 2}}));
}

TEST(HintSearchTest, CoveredTilesCanBeMoved) {
    // The single A below is covered by the B right above it.
    const std::vector<BoardTile> board{T(A, 1, 2, 2), T(B, 2, 2, 2), T(B, 2, 5, 5)};
    EXPECT_EQ(Search(board, 2, {A, A}), (Hint{{0}}));
}

TEST(HintSearchTest, NothingToFind) {
    const std::vector<BoardTile> three{T(A, 1, 0, 0), T(A, 1, 1, 0), T(A, 1, 2, 0)};
    EXPECT_EQ(Search({}, 3, {}), std::nullopt);
    EXPECT_EQ(Search({}, 3, {A}), std::nullopt);
    EXPECT_EQ(Search(three, 0, {}), std::nullopt) << "a board without layer holders";
    EXPECT_EQ(Search({T(A, 1, 0, 0), T(A, 1, 1, 0), T(B, 1, 2, 0)}, 1, {}), std::nullopt);
    // The stack's types only: three fresh tiles are never taken for a non-empty stack.
    EXPECT_EQ(Search(three, 1, {B}), std::nullopt);
    // Pair of A needs one more but the stack would overflow: 7 + 1 > 7.
    EXPECT_EQ(Search(three, 1, {A, A, B, B, C, C, D}), std::nullopt);
    // Tiles on layers beyond the holders are not on the board's layers.
    EXPECT_EQ(Search({T(A, 3, 0, 0), T(A, 3, 1, 0), T(A, 3, 2, 0)}, 2, {}), std::nullopt);
    // Layer numbers far apart are searched without visiting the empty ones between.
    EXPECT_EQ(Search({T(A, 1, 0, 0), T(A, INT32_MAX, 1, 0), T(A, 1, 2, 0)}, INT32_MAX, {}),
              (Hint{{0, 1, 2}}));
    // A stack never shows three of a kind; if handed one, that type is not "completed".
    EXPECT_EQ(Search(three, 1, {A, A, A}), std::nullopt);
}

TEST(HintSearchTest, SingleNeedsTwoAndTakesTheHigherLayersFirst) {
    const std::vector<BoardTile> board{T(A, 1, 0, 0), T(A, 2, 6, 6), T(A, 1, 4, 0), T(A, 3, 8, 1)};
    // Layer 3's A, then layer 2's A: the layer 1 tiles are not needed.
    EXPECT_EQ(Search(board, 3, {A}), (Hint{{1, 3}}));
    // With the stack at 6, a single needs two more: 6 + 2 > 7.
    EXPECT_EQ(Search(board, 3, {A, B, B, C, C, D}), std::nullopt);
}

TEST(HintSearchTest, OrderIsColumnByColumnTopDownTiesInListOrder) {
    const std::vector<BoardTile> board{
        {A, 1, {2.4f, 0.0f, 0.0f}, true, 0},   {A, 1, {0.0f, 1.2f, 0.0f}, true, 0},
        {A, 2, {0.0f, 3.0f, 0.0f}, true, 0},   {A, 3, {0.0f, 1.2f, 0.0f}, true, 0},
        {A, 1, {-1.2f, -9.0f, 0.0f}, true, 0},
    };
    const std::vector<std::size_t> chosen{0, 1, 2, 3, 4};
    EXPECT_EQ(HintSearch::GetOrderedMoveHintTileGUIs(board, chosen),
              (std::vector<std::size_t>{4, 2, 1, 3, 0}));
    const std::vector<std::size_t> reversed{3, 1, 0};
    EXPECT_EQ(HintSearch::GetOrderedMoveHintTileGUIs(board, reversed), (std::vector<std::size_t>{3, 1, 0}));
    EXPECT_TRUE(HintSearch::GetOrderedMoveHintTileGUIs(board, {}).empty());
}

}  // namespace
