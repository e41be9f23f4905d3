/*
 * Plays short series of picks into the seven-slot stack and checks what each step reports and what
 * it leaves behind. A pick first asks for a slot, which pushes later tiles right to free it, and
 * then inserts there, which may complete a combo or fill the stack. Besides the slots, the stack
 * keeps a list of tiles in picking order, and a rewind takes the newest tile from it. Insertions,
 * combos, rewinds and resets must keep slots and list in step.
 */
#include <gtest/gtest.h>

#include "core/rules/TileStackRules.h"

namespace {
using namespace TileStackRules;
constexpr TileType A = TileType::Tile1;
constexpr TileType B = TileType::Tile2;
constexpr TileType C = TileType::Tile3;

// Slot k at (k, 0, 0) shifted, so that a position names its slot and is never the origin.
StackSlotPositions World() {
    StackSlotPositions world;
    for (int k = 0; k < 7; ++k) world[k] = {10.0f + static_cast<float>(k), 0.5f, 0.0f};
    return world;
}
const StackSlotPositions world = World();

// Picks into the stack in the calling order of the game: ask for the slot, then insert.
struct Stack {
    TileStackSlots slots;
    // Rises by one per pick, so an id also tells when its tile came: the highest id still stacked
    // is the one a rewind must return.
    int nextId = 0;

    // The order of the two calls matters: insertion refuses an occupied slot, so the question
    // before it has to have moved the tiles out of the way. If given, next receives the answer as
    // it stood before the insertion.
    InsertedTile Pick(TileType type, NextTileStack* next = nullptr) {
        auto chosen = GetNextTileStackData(slots, type, world);
        if (next) *next = chosen;
        return InsertATileGUI(slots, {nextId++, type}, chosen.tileStackData.inStackTilePositionIndex, world);
    }
    // Empty slots read as -1, which no tile can have, as ids start at 0.
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const auto& slot : slots.slots) ids.push_back(slot ? slot->id : -1);
        return ids;
    }
};

TEST(TileStackRulesTest, EmptyStackFillsFromTheLeft) {
    Stack stack;
    EXPECT_TRUE(IsEmpty(stack.slots));
    EXPECT_TRUE(TileTypes(stack.slots).empty());
    NextTileStack next;
    stack.Pick(A, &next);
    EXPECT_EQ(next.tileStackData, (TileStackData{0, world[0]}));
    EXPECT_TRUE(next.shifts.empty());
    stack.Pick(B, &next);
    EXPECT_EQ(next.tileStackData, (TileStackData{1, world[1]}));
    EXPECT_FALSE(IsEmpty(stack.slots));
    EXPECT_EQ(TileTypes(stack.slots), (std::vector<TileType>{A, B}));
}

TEST(TileStackRulesTest, TileLandsBehindItsRunPushingTheRestRight) {
    Stack stack;
    stack.Pick(A);
    stack.Pick(B);
    NextTileStack next;
    stack.Pick(A, &next);
    EXPECT_EQ(next.tileStackData, (TileStackData{1, world[1]}));
    // A shift reads as tile id, new slot, new place. Tile 1, the B, leaves slot 1 for slot 2, and
    // the new A lands behind the first one.
    EXPECT_EQ(next.shifts, (std::vector<SlotShift>{{1, 2, world[2]}}));
    EXPECT_EQ(TileTypes(stack.slots), (std::vector<TileType>{A, A, B}));
    stack.Pick(B, &next);
    EXPECT_EQ(next.tileStackData.inStackTilePositionIndex, 3);
    EXPECT_TRUE(next.shifts.empty());
    EXPECT_EQ(TileTypes(stack.slots), (std::vector<TileType>{A, A, B, B}));
    // A C goes to the end; another A pushes B, B and C along, right-most first.
    stack.Pick(C);
    // The slots hold tiles 0 2 1 3 4 as A A B B C, so the third A wants slot 2 and tiles 4, 3 and
    // 1 move to slots 5, 4 and 3. Taken from the right, each tile enters a slot that is already
    // free.
    stack.Pick(A, &next);
    EXPECT_EQ(next.tileStackData.inStackTilePositionIndex, 2);
    EXPECT_EQ(next.shifts, (std::vector<SlotShift>{{4, 5, world[5]}, {3, 4, world[4]}, {1, 3, world[3]}}));
}

TEST(TileStackRulesTest, ComboOfAPushedRunSlidesTheRestBack) {
    Stack stack;
    stack.Pick(A);  // 0
    stack.Pick(A);  // 1
    stack.Pick(B);  // 2
    ASSERT_EQ(TileTypes(stack.slots), (std::vector<TileType>{A, A, B}));
    NextTileStack next;
    // Tile 3 takes slot 2 and pushes the B to slot 3. The three As then leave slots 0 to 2, and
    // the B slides from slot 3 to slot 0.
    const auto inserted = stack.Pick(A, &next);
    EXPECT_EQ(next.tileStackData.inStackTilePositionIndex, 2);
    EXPECT_EQ(next.shifts, (std::vector<SlotShift>{{2, 3, world[3]}}));
    ASSERT_TRUE(inserted.combo);
    EXPECT_EQ(inserted.combo->comboTileGUIs, (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(inserted.combo->comboMovedTiles, (std::vector<ComboMovedTile>{{2, world[0]}}));
    EXPECT_FALSE(inserted.isFull);
    EXPECT_EQ(stack.Ids(), (std::vector<int>{2, -1, -1, -1, -1, -1, -1}));
    // Tiles cleared by a combo leave the rewind list too, otherwise a later rewind would look for
    // a tile that no slot holds.
    EXPECT_EQ(stack.slots.rewindTiles, (std::vector<int>{2}));
}

TEST(TileStackRulesTest, ComboOnTheSeventhSlotIsNotAFullStack) {
    Stack stack;
    for (TileType t : {A, A, B, B, C, C}) EXPECT_FALSE(stack.Pick(t).combo);
    // Tile 6 goes into slot 2 and pushes the other four up to slot 6, so for a moment all seven
    // slots are taken. The combo has to be cleared before fullness is judged, or this pick would
    // be reported as a full stack.
    const auto inserted = stack.Pick(A);
    ASSERT_TRUE(inserted.combo);
    EXPECT_FALSE(inserted.isFull);
    EXPECT_EQ(inserted.combo->comboTileGUIs, (std::vector<int>{0, 1, 6}));
    EXPECT_EQ(inserted.combo->comboMovedTiles,
              (std::vector<ComboMovedTile>{{2, world[0]}, {3, world[1]}, {4, world[2]}, {5, world[3]}}));
    EXPECT_EQ(TileTypes(stack.slots), (std::vector<TileType>{B, B, C, C}));
    EXPECT_FALSE(IsFull(stack.slots));
}

TEST(TileStackRulesTest, SeventhDifferentTypeFillsTheStack) {
    Stack stack;
    for (int t = 0; t < 6; ++t) EXPECT_FALSE(stack.Pick(static_cast<TileType>(t)).isFull);
    const auto inserted = stack.Pick(TileType::Tile7);
    EXPECT_TRUE(inserted.inserted);
    EXPECT_FALSE(inserted.combo);
    EXPECT_TRUE(inserted.isFull);
    EXPECT_TRUE(IsFull(stack.slots));
    // Asking again changes nothing, even for a type that is in the stack.
    const auto before = stack.Ids();
    // Tile1 has a run to land behind and Tile9 has none, so both ways of choosing a slot meet the
    // full stack. Each gets TileStackData::Default, and no tile is pushed off the end.
    for (TileType t : {TileType::Tile1, TileType::Tile9}) {
        const auto next = GetNextTileStackData(stack.slots, t, world);
        EXPECT_EQ(next.tileStackData, TileStackData::Default);
        EXPECT_TRUE(next.shifts.empty());
        EXPECT_EQ(stack.Ids(), before);
    }
}

TEST(TileStackRulesTest, RewindTakesTheLatestTileFromTheMiddleOfARun) {
    Stack stack;
    for (TileType t : {A, B, B, A}) stack.Pick(t);
    // The second A, tile 3, landed behind tile 0, so the newest tile sits in slot 1 and not at the
    // right end.
    EXPECT_EQ(stack.Ids(), (std::vector<int>{0, 3, 1, 2, -1, -1, -1}));
    auto rewound = RewindATile(stack.slots, world);
    ASSERT_TRUE(rewound);
    EXPECT_EQ(rewound->tile, 3);
    // Closing the gap runs from the left: tile 1 enters the slot that tile 3 left, then tile 2 the
    // one that tile 1 left.
    EXPECT_EQ(rewound->shifts, (std::vector<SlotShift>{{1, 1, world[1]}, {2, 2, world[2]}}));
    EXPECT_EQ(stack.Ids(), (std::vector<int>{0, 1, 2, -1, -1, -1, -1}));
    EXPECT_EQ(stack.slots.rewindTiles, (std::vector<int>{0, 1, 2}));
    // The last tile in the last slot leaves without moving anything.
    rewound = RewindATile(stack.slots, world);
    ASSERT_TRUE(rewound);
    EXPECT_EQ(rewound->tile, 2);
    EXPECT_TRUE(rewound->shifts.empty());
    EXPECT_EQ(TileTypes(stack.slots), (std::vector<TileType>{A, B}));
}

TEST(TileStackRulesTest, RewindAfterAComboTakesTheLatestTileStillStacked) {
    Stack stack;
    stack.Pick(B);                     // 0
    stack.Pick(A);                     // 1
    stack.Pick(A);                     // 2
    ASSERT_TRUE(stack.Pick(A).combo);  // 3 completes A A A
    auto rewound = RewindATile(stack.slots, world);
    ASSERT_TRUE(rewound);
    // Tiles 1 to 3 went with their combo, so the newest tile still stacked is the very first pick.
    EXPECT_EQ(rewound->tile, 0);
    EXPECT_TRUE(IsEmpty(stack.slots));
    EXPECT_FALSE(RewindATile(stack.slots, world));
}

TEST(TileStackRulesTest, EmptyStackHasNothingToRewind) {
    TileStackSlots slots;
    EXPECT_FALSE(RewindATile(slots, world));
    EXPECT_TRUE(IsEmpty(slots));
    EXPECT_FALSE(IsFull(slots));
    EXPECT_FALSE(HasATilesCombo(slots, world));
}

TEST(TileStackRulesTest, InsertionNeedsAFreeSlot) {
    Stack stack;
    stack.Pick(A);
    // Slot 0 is occupied, while -1 and 7 lie just outside the slots 0 to 6. A refused insertion
    // must leave both the slots and the rewind list as they were.
    for (int index : {0, -1, 7}) {
        const auto inserted = InsertATileGUI(stack.slots, {9, B}, index, world);
        EXPECT_FALSE(inserted.inserted) << index;
        EXPECT_EQ(stack.Ids(), (std::vector<int>{0, -1, -1, -1, -1, -1, -1})) << index;
        EXPECT_EQ(stack.slots.rewindTiles, (std::vector<int>{0})) << index;
    }
}

TEST(TileStackRulesTest, ResetEmptiesSlotsAndRewindList) {
    Stack stack;
    for (TileType t : {A, B, C}) stack.Pick(t);
    Reset(stack.slots);
    EXPECT_TRUE(IsEmpty(stack.slots));
    EXPECT_TRUE(stack.slots.rewindTiles.empty());
    EXPECT_EQ(stack.Ids(), std::vector<int>(7, -1));
}

TEST(TileStackRulesTest, SortingOrdersRiseByTheTileCountAndRunLeftToRight) {
    const std::vector<int32_t> current{40, 12, 33};
    // The current orders are sorted, each is raised by 24, and they are given out by position: 12,
    // 33 and 40 become 36, 57 and 64, although the first tile came in with 40.
    EXPECT_EQ(SetTileOrderLayers(current, 24), (std::vector<int32_t>{36, 57, 64}));
    EXPECT_TRUE(SetTileOrderLayers({}, 24).empty());
}

}  // namespace
