#pragma once
#include <functional>
#include <unordered_map>
#include <vector>

#include "core/rules/PlayState.h"
#include "platform/engine/GameObject.h"

class TileGUI;

// Draws the tray of seven slots the picked tiles fly into. The play decides which slot a tile
// takes, which tiles make room, which three vanish and which one a rewind takes back; the tray
// slides its views there, raises their drawing orders, makes a triple vanish, greys a full tray
// and ungreys it for a revive. Slots are placed in this object's own frame.
class TileStackGUI : public Component {
  public:
    // Over the play: its tray as it stands, the types in slot order.
    std::vector<TileType> TileTypes() const;
    bool IsFull() const;
    bool IsEmpty() const;
    // Told the middle of a triple as it vanishes, for the view to mark it.
    std::function<void(Vector3)> onTilesComboDestroyed;

    // A tray tile slides one slot on, slowly: to make room, or to close a rewound tile's gap.
    void MoveSlowInsideStack(const happening::Shifted& shifted);
    // The picked tile, already on its way to its slot, joins the tray and draws over those it joins.
    void InsertATileGUI(TileGUI* tileGUI, const happening::Picked& picked);
    // The three vanish once they have landed; the tiles right of them close the gap after.
    void DestroyTilesCombo(const happening::Triple& triple);
    // The tile leaves the tray for its board place; onPlacedOnBoard when it has landed.
    TileGUI* RewindATile(const happening::Rewound& rewound, std::function<void()> onPlacedOnBoard);
    // The sound of a tray that filled without a triple.
    void ShowFullTray();
    void FadeInTiles();
    void ReviveTiles();
    void Reset();

    // The views in slot order, up to the first empty slot.
    std::vector<TileGUI*> TileGUIs() const;
    // World position of slot k.
    Vector3 SlotPosition(int k) const;

  private:
    TileGUI* View(TileId id) const;
    // Raises the orders of these stacked views, given in slot order.
    void SetTileOrderLayers(const std::vector<TileGUI*>& views);
    void VanishTilesCombo(const std::vector<Ref<TileGUI>>& comboTileGUIs);
    void RearrangeTileStack(const std::vector<std::pair<Ref<TileGUI>, int>>& comboMovedTiles);

    // The views standing in the tray, by tile id.
    std::unordered_map<TileId, Ref<TileGUI>> _views;
    // Tiles of a triple that have left the slots but not yet the screen.
    std::vector<Ref<TileGUI>> _leaving;
};
