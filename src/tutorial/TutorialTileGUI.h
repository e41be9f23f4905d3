#pragma once
#include "board_view/TileGUI.h"
#include "core/TutorialTile.h"
#include "core/rules/TutorialType.h"

// A tile of a tutorial level: the tutorial switches whether it may be picked, picks of the first two
// tutorials are reported to it, and the lesson tiles of the first draw above its overlay.
class TutorialTileGUI : public TileGUI {
  public:
    Tile* OwnerTile() const override { return dynamic_cast<TutorialTile*>(_ownerTile.get()); }
    TutorialTile* OwnerTutorialTile() const { return dynamic_cast<TutorialTile*>(_ownerTile.get()); }

    void SetOriginalSortingOrder(int sortingOrder) override;
    void Highlight() override;
    void Pick() override;
    void MoveToStack(Vector3 inStackPosition) override;
    void Destroy() override;

    void OnEnableTilePickability();
    void OnDisableTilePickability();

    // The board's tile views: this one on a tutorial board, a plain TileGUI on any other.
    static TileGUI* AddView(GameObject* object, TutorialType tutorialType);

  protected:
    void Awake() override;

  private:
    bool IsLesson() const;
    bool Enabled() const;
};
