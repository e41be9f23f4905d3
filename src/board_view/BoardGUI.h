#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Level.h"
#include "core/rules/BoardRules.h"
#include "core/rules/PlayState.h"
#include "platform/engine/GameObject.h"

class TileGUI;
class TilesHolderGUI;

// Draws the board of the level being played: one layer holder per layer and a view for each tile
// the play deals. The play decides what is on the board and what is free; the board shows it: it
// greys the covered tiles, orders their drawing, slides the layers in and shows a reload's new
// types. A tile leaving or coming back redraws the rest.
class BoardGUI : public Component {
  public:
    // Puts the view of one tile on its pooled object: a plain TileGUI, or the tutorial's own view
    // on a tutorial board. Set when the scene is assembled; without it every view is a TileGUI.
    using TileViewFactory = std::function<TileGUI*(GameObject* object, TutorialType tutorialType)>;
    TileViewFactory tileViewFactory;

    // Builds the views of the dealt tiles, in slot order; false (with the reason in error) when a
    // tile cannot be shown.
    bool Init(const Level& level, std::vector<std::unique_ptr<Tile>> tiles, TutorialType tutorialType,
              std::string* error = nullptr);
    void Reset();
    // A picked tile leaves the drawn board, and the rest are redrawn as the play now frees them.
    void Remove(TileGUI* tileGUI);
    // A rewound tile is drawn on the board again, last in board order.
    void Insert(TileGUI* tileGUI);
    // Greys or ungreys the drawn tiles by what covers them among the drawn ones, and raises the
    // free ones above everything drawn so far.
    void UpdateTileGUIStatuses();
    // Shows the types a reload dealt, and slides the layers in again.
    void Reload(const happening::Reloaded& reloaded);

    void SetTileHolderTransformsOrigin();
    void StartMovingTileHolderTransformsOrigin();
    void MoveTileHolderTransformsOrigin() { StartMovingTileHolderTransformsOrigin(); }

    // The views drawn on the board, in board order.
    std::vector<TileGUI*> TileGUIs() const;
    // The view of a tile of this level wherever it is: on the board, flying or in the tray.
    TileGUI* View(TileId id) const;
    const std::vector<TilesHolderGUI*>& TileHolderGUIs() const { return _tileHolderGUIs; }

  private:
    void CreateTilesHolders(int numberOfLayers);
    bool CreatTiles(std::vector<std::unique_ptr<Tile>> tiles, TutorialType tutorialType, std::string* error);
    void SetTilesPickablity();
    void SetTileSortingLayers();
    void SetEnabledTileSortingLayers();
    void SetTilesVisualization();
    Routine MoveTileHoldersRoutine();
    // The drawn tiles' places and looks, for the drawing orders.
    std::vector<BoardTile> Snapshot() const;

    // On the board, in board order.
    std::vector<Ref<TileGUI>> _tileGUIs;
    // Every view of the level, by tile id.
    std::vector<Ref<TileGUI>> _views;
    std::vector<TilesHolderGUI*> _tileHolderGUIs;
};
