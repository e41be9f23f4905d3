/*
 * Checks the data side of single tiles and the helpers that choose their types. Slots are turned
 * into board positions by index and layer parity, and a Tile keeps that original place while its
 * current position moves to the stack and back. The copy made for the tutorial is built from the
 * original place, not the current one. The TileUtils tests seed Random first where they depend on
 * a shuffle, because GetRandomTileTypes reorders the list it is given.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/TileUtils.h"
#include "core/TutorialTile.h"
#include "core/rules/LevelEditorTile.h"
#include "platform/engine/Random.h"

namespace {

TEST(TileTest, SlotPositionsShiftEvenLayersHalfATile) {
    struct Case {
        LevelEditorTile slot;
        Vector3 position;
    };
    // Each coordinate is 1.2 times the index, plus 0.6 on even layers. Slot {8, 10, 4} gives 9.6 +
    // 0.6 = 10.2 and 12 + 0.6 = 12.6. Height does not add up: layer 3 sits where layer 1 does.
    const Case cases[] = {
        {{0, 0, 1}, {0.0f, 0.0f, 0.0f}},    {{0, 0, 2}, {0.6f, 0.6f, 0.0f}}, {{0, 0, 3}, {0.0f, 0.0f, 0.0f}},
        {{2, 3, 1}, {2.4f, 3.6f, 0.0f}},    {{2, 3, 2}, {3.0f, 4.2f, 0.0f}}, {{3, 0, 2}, {4.2f, 0.6f, 0.0f}},
        {{8, 10, 4}, {10.2f, 12.6f, 0.0f}},
    };
    for (const auto& c : cases) {
        const Vector3 p = c.slot.BoardPosition();
        EXPECT_FLOAT_EQ(p.x, c.position.x)
            << c.slot.indexX << "," << c.slot.indexY << " layer " << c.slot.layer;
        EXPECT_FLOAT_EQ(p.y, c.position.y)
            << c.slot.indexX << "," << c.slot.indexY << " layer " << c.slot.layer;
        EXPECT_EQ(p.z, 0.0f);
    }
    // Layers of one parity share a grid exactly, which the lesson and the orders rely on.
    EXPECT_EQ((LevelEditorTile{5, 7, 1}.BoardPosition()), (LevelEditorTile{5, 7, 5}.BoardPosition()));
    EXPECT_EQ((LevelEditorTile{5, 7, 2}.BoardPosition()), (LevelEditorTile{5, 7, 6}.BoardPosition()));
}

TEST(TileTest, StackAndBoardMovesKeepTheOriginalPlace) {
    Tile tile(2, {3.0f, 4.2f, 0.0f});
    EXPECT_EQ(tile.Layer(), 2);
    EXPECT_EQ(tile.TileType(), TileType::Tile1);
    EXPECT_EQ(tile.CurrentPosition(), tile.OriginalPosition());
    tile.MoveToStack({-2.4f, -5.0f, 0.0f});
    EXPECT_EQ(tile.CurrentPosition(), (Vector3{-2.4f, -5.0f, 0.0f}));
    EXPECT_EQ(tile.OriginalPosition(), (Vector3{3.0f, 4.2f, 0.0f}));
    // MoveToBoard takes no position because it returns to the original place, which MoveToStack
    // must therefore leave alone.
    tile.MoveToBoard();
    EXPECT_EQ(tile.CurrentPosition(), (Vector3{3.0f, 4.2f, 0.0f}));
}

TEST(TileTest, TutorialCopyTakesLayerBoardPlaceAndType) {
    Tile tile(3, {1.2f, 2.4f, 0.0f});
    tile.SetTileType(TileType::Tile17);
    // The tile is moved away before copying, so a copy that took the current position would show
    // up at 9, 9.
    tile.MoveToStack({9.0f, 9.0f, 0.0f});
    auto copy = tile.ToTutorialTile();
    EXPECT_EQ(copy->Layer(), 3);
    EXPECT_EQ(copy->TileType(), TileType::Tile17);
    EXPECT_EQ(copy->OriginalPosition(), (Vector3{1.2f, 2.4f, 0.0f}));
    EXPECT_EQ(copy->CurrentPosition(), (Vector3{1.2f, 2.4f, 0.0f}));
    EXPECT_FALSE(copy->IsPickabilityEnabled());
    // Levels are numbered from 1. A number outside the enum is accepted, but its value has an
    // empty name.
    copy->SetTutorialTileLevel(1);
    EXPECT_EQ(copy->TutorialTileLevel(), TutorialTileLevel::TutorialLevel1);
    copy->SetTutorialTileLevel(4);
    EXPECT_EQ(copy->TutorialTileLevel(), TutorialTileLevel::TutorialLevel4);
    copy->SetTutorialTileLevel(INT32_MIN);  // a broken record must not overflow
    EXPECT_EQ(EnumName(copy->TutorialTileLevel()), "");
}

// Names count from 1 and values from 0, so Tile13 has the value 12 and GetTileType(19) is Tile20.
TEST(TileTest, TypeNamesRunTile1ToTile20) {
    EXPECT_EQ(EnumTraits<TileType>::count, 20u);
    EXPECT_EQ(static_cast<int32_t>(TileType::Tile1), 0);
    EXPECT_EQ(EnumName(TileType::Tile20), "Tile20");
    EXPECT_EQ(static_cast<int32_t>(*EnumFromName<TileType>("Tile13")), 12);
    EXPECT_EQ(TileUtils::GetTileType(19), TileType::Tile20);
}

TEST(TileUtilsTest, AllTypesAscending) {
    const auto all = TileUtils::GetAllTileTypes();
    ASSERT_EQ(all.size(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(static_cast<int>(all[i]), i);
}

TEST(TileUtilsTest, RandomTypesAreTheHeadOfTheShuffledInput) {
    Random::InitState(11);
    auto input = TileUtils::GetAllTileTypes();
    auto chosen = TileUtils::GetRandomTileTypes(input, 5);
    ASSERT_TRUE(chosen) << chosen.ErrorMessage();
    // The shuffle happens in the caller's own list, and the result is a copy of its first five
    // entries.
    EXPECT_EQ(chosen.Value(), std::vector<TileType>(input.begin(), input.begin() + 5));
    EXPECT_NE(input, TileUtils::GetAllTileTypes());
    // Sorting the shuffled list has to give back all types, which shows that none was lost or
    // doubled.
    auto sorted = input;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, TileUtils::GetAllTileTypes());
}

TEST(TileUtilsTest, AmountZeroStillShufflesTheInput) {
    bool changed = false;
    // A shuffle may by chance leave the order as it was, so up to five seeds are tried and one
    // change is enough.
    for (int seed = 0; seed < 5 && !changed; ++seed) {
        Random::InitState(seed);
        auto input = TileUtils::GetAllTileTypes();
        auto chosen = TileUtils::GetRandomTileTypes(input, 0);
        ASSERT_TRUE(chosen);
        EXPECT_TRUE(chosen.Value().empty());
        changed = input != TileUtils::GetAllTileTypes();
    }
    EXPECT_TRUE(changed);
}

TEST(TileUtilsTest, AmountOutsideTheListFailsAndLeavesItAlone) {
    // 21 is one more than the list holds. The amount has to be checked before the shuffle, or the
    // input would come back reordered along with the error.
    for (int amount : {21, -1}) {
        auto input = TileUtils::GetAllTileTypes();
        auto chosen = TileUtils::GetRandomTileTypes(input, amount);
        EXPECT_FALSE(chosen) << amount;
        EXPECT_NE(chosen.ErrorMessage().find(std::to_string(amount)), std::string::npos)
            << chosen.ErrorMessage();
        EXPECT_EQ(input, TileUtils::GetAllTileTypes());
    }
    std::vector<TileType> empty;
    // Zero of an empty list is within bounds: the amount may equal the size of the list.
    EXPECT_TRUE(TileUtils::GetRandomTileTypes(empty, 0));
}

}  // namespace
