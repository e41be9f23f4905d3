#pragma once
#include <functional>
#include <memory>

#include "core/Tile.h"
#include "platform/engine/GameObject.h"

class SpriteRenderer;

// The on-screen tile: shows its tile's picture, grows under the finger, greys when covered, and
// animates every journey between board and stack. It lives on a pooled object for one tile of one
// level and owns what it shows of that tile; the play decides where the tile is and what a tap does.
class TileGUI : public Component {
  public:
    virtual Tile* OwnerTile() const { return _ownerTile.get(); }
    // On the board in the level's play (from the pick that takes it until a rewind brings it back
    // it is not).
    bool IsInBoard() const;
    // Drawn as free: full colour and raised over the board. The board redraws it when a tile
    // leaves or lands; a tap asks the play.
    bool IsPickable = false;
    // The tile's slot in the level file: a name for it that stays the same while it is played.
    int slotIndex = -1;

    int Layer() const { return _ownerTile ? _ownerTile->Layer() : 0; }
    int CurrentSortingOrder() const;
    Vector3 CurrentPosition() const { return _ownerTile ? _ownerTile->CurrentPosition() : Vector3{}; }
    int OriginalSortingOrder() const { return _originalSortingOrder; }
    SpriteRenderer* spriteRenderer() const { return _spriteRender; }

    virtual void Init(std::unique_ptr<Tile> ownerTile);
    virtual void SetOriginalSortingOrder(int sortingOrder);
    virtual void SetSortingOrder(int sortingOrder);
    virtual void Highlight();
    virtual void Unhighlight();
    virtual void Pick();
    virtual void SetVisualization();
    virtual void MoveToStack(Vector3 inStackPosition);
    virtual void MoveToStackByHints(Vector3 inStackPosition);
    virtual void MoveSlowInsideStack(Vector3 inStackPosition);
    virtual void MoveQuickInsideStack(Vector3 inStackPosition);
    virtual void MoveToBoard(std::function<void()> onPlacedOnBoard);
    virtual void UpdateSprite();
    // Shows this type from now on, in the tile's present tint.
    void ShowType(TileType type);
    virtual void Disappear();
    virtual void Destroy();
    virtual void FadeIn();
    virtual void FadeOut();

  protected:
    void Awake() override;
    // Stops every tween of the object without completing it.
    void Cancel();
    void TweenTint(Color to, float duration);

    SpriteRenderer* _spriteRender = nullptr;
    int _originalSortingOrder = 0;
    bool _isHighlighted = false;
    bool _isUnhighlighted = false;
    std::unique_ptr<Tile> _ownerTile;
};
