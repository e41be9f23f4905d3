#pragma once
#include <array>
#include <functional>
#include <unordered_map>
#include <vector>

#include "core/rules/TileStackRules.h"
#include "platform/engine/GameObject.h"

class TileGUI;

// The tray of seven slots the picked tiles fly into. It chooses the slot, keeps tiles of one type
// together, takes out triples, closes gaps, takes the latest tile back for a rewind and notices the
// full tray that loses the level. Slots are placed in this object's own frame.
class TileStackGUI : public Component {
  public:
    std::vector<TileType> TileTypes() const { return TileStackRules::TileTypes(_slots); }
    TileStackData GetNextTileStackData(TileGUI* tileGUI);
    void InsertATileGUI(TileGUI* tileGUI, int insertedIndex);
    TileGUI* RewindATile(std::function<void()> onPlacedOnBoard);
    void ReviveTiles();
    bool IsFull() const { return TileStackRules::IsFull(_slots); }
    // Told the middle of a triple as it vanishes, for the view to mark it.
    std::function<void(Vector3)> onTilesComboDestroyed;
    bool IsEmpty() const { return TileStackRules::IsEmpty(_slots); }
    void Reset();

    // The views in slot order, up to the first empty slot.
    std::vector<TileGUI*> TileGUIs() const;
    // World position of slot k.
    Vector3 SlotPosition(int k) const;

  private:
    StackSlotPositions World() const;
    TileGUI* View(StackTileId id) const;
    // Raises the orders of these stacked views, given in slot order.
    void SetTileOrderLayers(const std::vector<TileGUI*>& views);
    void DestroyTilesCombo(const std::vector<Ref<TileGUI>>& comboTileGUIs);
    void RearrangeTileStack(const std::vector<std::pair<Ref<TileGUI>, Vector3>>& comboMovedTiles);
    void FadeInTiles();

    TileStackSlots _slots;
    std::unordered_map<StackTileId, Ref<TileGUI>> _views;
    // Tiles of a triple that have left the slots but not yet the screen.
    std::vector<Ref<TileGUI>> _leaving;
};
