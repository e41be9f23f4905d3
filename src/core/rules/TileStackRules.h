#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/rules/ComboMovedTile.h"
#include "core/rules/GameDefinition.h"
#include "core/rules/TileStackData.h"
#include "core/rules/TileType.h"

// The tile stack's rules as functions over a plain record of its seven slots. The stack component
// names each of its tiles by an id of its choosing (the index of the tile's slot in the level file
// is a natural one), keeps a TileStackSlots beside its views, calls these functions, and then
// moves its views as the results say: every SlotShift and ComboMovedTile names the tile, the slot
// it now stands in and the world point of that slot.
//
// After every call, with n tiles in the stack: the occupied slots are 0 .. n-1; the tiles of one
// type stand together; no three adjacent slots hold one type; rewindTiles holds exactly the n tiles.
using StackTileId = int32_t;

struct StackTile {
    StackTileId id = 0;
    TileType type = TileType::Tile1;
    friend bool operator==(const StackTile&, const StackTile&) = default;
};

struct TileStackSlots {
    std::array<std::optional<StackTile>, GameDefinition::TileStackSize> slots;
    // The stacked tiles in the order they came in; a rewind takes the last.
    std::vector<StackTileId> rewindTiles;
};

// World position of each slot (the stack transform applied to the slots' local positions).
using StackSlotPositions = std::array<Vector3, GameDefinition::TileStackSize>;

// A stacked tile that slides to another slot.
struct SlotShift {
    StackTileId tile = 0;
    int toSlot = 0;
    Vector3 toPosition;
    friend bool operator==(const SlotShift&, const SlotShift&) = default;
};

struct NextTileStack {
    TileStackData tileStackData;
    // Tiles pushed one slot right to make room, right-most first (slow slides).
    std::vector<SlotShift> shifts;
};

struct TilesCombo {
    // The three tiles that vanish, left to right.
    std::vector<StackTileId> comboTileGUIs;
    // The tiles right of them, moved three slots left, left to right (quick slides).
    std::vector<ComboMovedTile> comboMovedTiles;
};

struct InsertedTile {
    // False when the slot was not free or not a slot; nothing changed then.
    bool inserted = false;
    // The stacked tiles in slot order once the tile is in, before a combo leaves: the ones whose
    // drawing orders are raised, so that the arriving tile draws over those it joins.
    std::vector<StackTileId> stacked;
    std::optional<TilesCombo> combo;
    // The insertion filled the last slot without a combo: the level is lost.
    bool isFull = false;
};

struct RewoundTile {
    StackTileId tile = 0;
    // Tiles right of the emptied slot, moved one slot left, left to right (slow slides).
    std::vector<SlotShift> shifts;
};

namespace TileStackRules {

// The types of slot 0, 1, ... up to the first empty slot.
std::vector<TileType> TileTypes(const TileStackSlots& stack);
bool IsFull(const TileStackSlots& stack);
bool IsEmpty(const TileStackSlots& stack);

// Chooses the slot for a tile of this type about to enter: right behind the first run of its
// type, pushing the tiles behind that run one slot right, or else the first free slot. The chosen
// slot is left free for the InsertATileGUI that must follow. A full stack gives
// TileStackData::Default and changes nothing.
NextTileStack GetNextTileStackData(TileStackSlots& stack, TileType type, const StackSlotPositions& world);

// Puts the tile into the slot GetNextTileStackData chose, then takes out a combo if there is one.
// The sorting orders live in the views: after an insertion the component re-orders the views of
// `stacked` with SetTileOrderLayers (the combo's three among them), before it schedules the combo's
// disappearing. The slot record is already final on return.
InsertedTile InsertATileGUI(TileStackSlots& stack, StackTile tile, int insertedIndex,
                            const StackSlotPositions& world);

// The first three adjacent tiles of one type, taken out of the slots and the rewind list at once,
// with the tiles right of them moved three slots left.
std::optional<TilesCombo> HasATilesCombo(TileStackSlots& stack, const StackSlotPositions& world);

// Takes out the most recently inserted tile still in the stack and closes the gap it leaves.
// None for an empty stack.
std::optional<RewoundTile> RewindATile(TileStackSlots& stack, const StackSlotPositions& world);

// New sorting orders for the stacked tiles, slot 0 first, from their current orders (slot order):
// each raised by numberOfTiles, then dealt out ascending from left to right.
std::vector<int32_t> SetTileOrderLayers(std::span<const int32_t> currentOrders, int32_t numberOfTiles);

void Reset(TileStackSlots& stack);

}  // namespace TileStackRules
