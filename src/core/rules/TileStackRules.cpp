/*
 * Turns a tile's arrival, a combo and a rewind into changes of one slot record, and reports each
 * move for the views to follow. An arrival takes two calls: GetNextTileStackData opens a slot,
 * then InsertATileGUI fills it and runs HasATilesCombo on the result. RewindATile picks its tile
 * from the rewind list and not by slot, so list and slots must name the same tiles. Between
 * arrivals the occupied slots stay packed from 0, which the scans and the full and empty tests
 * depend on.
 */
#include "core/rules/TileStackRules.h"

#include <algorithm>

namespace TileStackRules {
namespace {
constexpr int SlotCount = GameDefinition::TileStackSize;
constexpr int Combo = GameDefinition::TilesComboSum;

// Past the last slot this answers false, so callers can probe s + 1 and s + 2 without a bounds
// check.
bool HoldsType(const TileStackSlots& stack, int slot, TileType type) {
    return slot < SlotCount && stack.slots[slot] && stack.slots[slot]->type == type;
}

// A combo's tiles can lie anywhere in the entry order, so the id is searched for; an absent id
// changes nothing.
void RemoveFromRewind(TileStackSlots& stack, StackTileId id) {
    auto it = std::find(stack.rewindTiles.begin(), stack.rewindTiles.end(), id);
    if (it != stack.rewindTiles.end()) stack.rewindTiles.erase(it);
}
}  // namespace

std::vector<TileType> TileTypes(const TileStackSlots& stack) {
    std::vector<TileType> types;
    for (const auto& slot : stack.slots) {
        if (!slot) break;
        types.push_back(slot->type);
    }
    return types;
}

// One look at the last slot is enough because the slots fill from 0 without gaps.
bool IsFull(const TileStackSlots& stack) {
    return stack.slots[SlotCount - 1].has_value();
}

bool IsEmpty(const TileStackSlots& stack) {
    return !stack.slots[0].has_value();
}

NextTileStack GetNextTileStackData(TileStackSlots& stack, TileType type, const StackSlotPositions& world) {
    NextTileStack next{TileStackData::Default, {}};
    // Making room in a full stack would push the last tile out of it.
    if (IsFull(stack)) return next;
    for (int i = 0; i < SlotCount; ++i) {
        if (!stack.slots[i]) {
            next.tileStackData = {i, world[i]};
            return next;
        }
        if (stack.slots[i]->type != type) continue;
        int j = i + 1;
        while (HoldsType(stack, j, type)) ++j;
        if (j >= SlotCount) continue;
        if (stack.slots[j]) {
            // Goes from the right so that no tile is overwritten before it is copied: when an A
            // joins A A B C, j is 2, C moves to slot 4, then B to 3, and slot 2 is freed.
            for (int k = SlotCount - 2; k >= j; --k) {
                if (!stack.slots[k]) continue;
                stack.slots[k + 1] = stack.slots[k];
                next.shifts.push_back({stack.slots[k]->id, k + 1, world[k + 1]});
            }
            stack.slots[j].reset();
        }
        next.tileStackData = {j, world[j]};
        return next;
    }
    return next;
}

InsertedTile InsertATileGUI(TileStackSlots& stack, StackTile tile, int insertedIndex,
                            const StackSlotPositions& world) {
    InsertedTile result;
    if (insertedIndex < 0 || insertedIndex >= SlotCount || stack.slots[insertedIndex]) return result;
    stack.slots[insertedIndex] = tile;
    // Must come before the combo search, which takes the vanishing tiles out of this list again.
    stack.rewindTiles.push_back(tile.id);
    result.inserted = true;
    for (const auto& slot : stack.slots)
        if (slot) result.stacked.push_back(slot->id);
    result.combo = HasATilesCombo(stack, world);
    // A stack that has just made a combo is never full.
    result.isFull = !result.combo && IsFull(stack);
    return result;
}

std::optional<TilesCombo> HasATilesCombo(TileStackSlots& stack, const StackSlotPositions& world) {
    for (int s = 0; s < SlotCount && stack.slots[s]; ++s) {
        const TileType type = stack.slots[s]->type;
        if (!HoldsType(stack, s + 1, type) || !HoldsType(stack, s + 2, type)) continue;
        TilesCombo combo;
        for (int k = s; k < s + Combo; ++k) {
            combo.comboTileGUIs.push_back(stack.slots[k]->id);
            RemoveFromRewind(stack, stack.slots[k]->id);
            stack.slots[k].reset();
        }
        // Going left to right, each target is already free: once A A A leaves slots 0 to 2, B goes
        // from 3 to 0 and C from 4 to 1.
        for (int m = s + Combo; m < SlotCount; ++m) {
            if (!stack.slots[m]) continue;
            stack.slots[m - Combo] = stack.slots[m];
            stack.slots[m].reset();
            combo.comboMovedTiles.push_back({stack.slots[m - Combo]->id, world[m - Combo]});
        }
        return combo;
    }
    return std::nullopt;
}

std::optional<RewoundTile> RewindATile(TileStackSlots& stack, const StackSlotPositions& world) {
    if (stack.rewindTiles.empty()) return std::nullopt;
    RewoundTile rewound{stack.rewindTiles.back(), {}};
    auto held =
        std::find_if(stack.slots.begin(), stack.slots.end(),
                     [&](const std::optional<StackTile>& slot) { return slot && slot->id == rewound.tile; });
    if (held != stack.slots.end()) held->reset();

    int gap = -1;
    // Looks for a hole with a tile right behind it; taking the right-most tile leaves none, so
    // nothing shifts.
    for (int e = 0; e < SlotCount - 1 && gap < 0; ++e)
        if (!stack.slots[e] && stack.slots[e + 1]) gap = e;
    if (gap >= 0) {
        for (int m = gap + 1; m < SlotCount && stack.slots[m]; ++m) {
            stack.slots[m - 1] = stack.slots[m];
            stack.slots[m].reset();
            rewound.shifts.push_back({stack.slots[m - 1]->id, m - 1, world[m - 1]});
        }
    }
    stack.rewindTiles.pop_back();
    return rewound;
}

std::vector<int32_t> SetTileOrderLayers(std::span<const int32_t> currentOrders, int32_t numberOfTiles) {
    std::vector<int32_t> orders(currentOrders.begin(), currentOrders.end());
    // Orders 5, 3 raised by 10 become 15, 13; sorting then gives 13 to slot 0 and 15 to slot 1.
    for (auto& order : orders) order += numberOfTiles;
    std::sort(orders.begin(), orders.end());
    return orders;
}

void Reset(TileStackSlots& stack) {
    stack.slots = {};
    stack.rewindTiles.clear();
}

}  // namespace TileStackRules
