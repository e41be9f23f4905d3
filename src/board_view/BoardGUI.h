#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/Level.h"
#include "core/rules/BoardRules.h"
#include "platform/engine/GameObject.h"

class TileGUI;
class TilesHolderGUI;

// The board of the level being played: the tiles still on it, one layer holder per layer. It
// builds itself from a level, decides which tiles are free, orders their drawing, takes tiles away
// and puts them back, reshuffles types for the reload booster and reports an empty board.
class BoardGUI : public Component {
  public:
    // Puts the view of one tile on its pooled object: a plain TileGUI, or the tutorial's own view
    // on a tutorial board. Set when the scene is assembled; without it every view is a TileGUI.
    using TileViewFactory = std::function<TileGUI*(GameObject* object, TutorialType tutorialType)>;
    TileViewFactory tileViewFactory;

    // Builds the board; false (with the reason in error) when the level cannot be dealt.
    bool Init(const Level& level, TutorialType tutorialType, std::string* error = nullptr);
    void Reset();
    void Remove(TileGUI* tileGUI);
    void Insert(TileGUI* tileGUI);
    void UpdateTileGUIStatuses();
    bool CheckUseHints(const std::vector<TileType>& inStackTileTypes);
    static std::vector<TileGUI*> GetOrderedMoveHintTileGUIs(const std::vector<TileGUI*>& moveHintTileGUIs);
    void Reload();

    void SetTileHolderTransformsOrigin();
    void StartMovingTileHolderTransformsOrigin();
    void MoveTileHolderTransformsOrigin() { StartMovingTileHolderTransformsOrigin(); }

    // The views on the board, in board order.
    std::vector<TileGUI*> TileGUIs() const;
    const std::vector<TilesHolderGUI*>& TileHolderGUIs() const { return _tileHolderGUIs; }

  private:
    void CreateTilesHolders(int numberOfLayers);
    bool CreatTiles(std::vector<std::unique_ptr<Tile>> tiles, TutorialType tutorialType, std::string* error);
    void SetTilesPickablity();
    void SetTileSortingLayers();
    void SetEnabledTileSortingLayers();
    void SetTilesVisualization();
    Routine MoveTileHoldersRoutine();
    std::vector<BoardTile> Snapshot() const;

    std::vector<Ref<TileGUI>> _tileGUIs;
    std::vector<TilesHolderGUI*> _tileHolderGUIs;
};
