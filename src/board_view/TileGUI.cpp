/*
 * Carries one tile's view from Init, which binds the tile to a pooled object, to Destroy, which
 * releases the tile and hands the object back. Moves tell the tile its new place at once and let a
 * tween bring the object there. Moves, scaling and tints are all tweens on the same game object,
 * so Cancel stops them together. Tiles in the hand or in flight take their drawing order from the
 * manager's shared TileGUISortingOrder, and Unhighlight restores the order kept by
 * SetOriginalSortingOrder.
 */
#include "board_view/TileGUI.h"

#include "board_view/GameplayDefinition.h"
#include "board_view/GameplayManager.h"
#include "board_view/TileSpriteChanger.h"
#include "core/rules/TileDefinition.h"
#include "framework/EventManager.h"
#include "framework/PoolManager.h"
#include "framework/SoundManager.h"
#include "platform/engine/Tween.h"
#include "platform/gfx/SpriteRenderer.h"

void TileGUI::Awake() {
    _spriteRender = GetComponent<SpriteRenderer>();
}

int TileGUI::CurrentSortingOrder() const {
    return _spriteRender ? _spriteRender->sortingOrder : 0;
}

bool TileGUI::IsInBoard() const {
    const GameplayManager* gameplay = GameplayManager::Existing();
    // False as well when the view has no tile or there is no manager, so callers need not check
    // those first.
    return _ownerTile && gameplay && gameplay->IsOnBoard(slotIndex);
}

void TileGUI::Init(std::unique_ptr<Tile> ownerTile) {
    _ownerTile = std::move(ownerTile);
    transform().SetPosition(_ownerTile->OriginalPosition());
    transform().localScale = GameplayDefinition::TileNormalScale;
    if (_spriteRender) {
        _spriteRender->color = TileDefinition::EnabledColor;
        _spriteRender->sprite = TileSpriteChanger::Instance()->GetTileSprite(_ownerTile->TileType());
    }
    // With both flags false the view is in neither state, so the first Highlight or Unhighlight
    // takes effect, whichever comes.
    _isHighlighted = _isUnhighlighted = false;
}

void TileGUI::SetOriginalSortingOrder(int sortingOrder) {
    _originalSortingOrder = sortingOrder;
    SetSortingOrder(sortingOrder);
}

void TileGUI::SetSortingOrder(int sortingOrder) {
    if (_spriteRender) _spriteRender->sortingOrder = sortingOrder;
}

void TileGUI::Highlight() {
    if (_isHighlighted) return;
    _isHighlighted = true;
    _isUnhighlighted = false;
    transform().localScale = GameplayDefinition::TileHighlightedScale;
    SetSortingOrder(GameplayManager::Instance()->TileGUISortingOrder);
}

void TileGUI::Unhighlight() {
    // The two flags let callers repeat Highlight and Unhighlight every frame; a repeat changes
    // neither scale nor order.
    if (_isUnhighlighted) return;
    _isHighlighted = false;
    _isUnhighlighted = true;
    transform().localScale = GameplayDefinition::TileNormalScale;
    SetSortingOrder(_originalSortingOrder);
}

void TileGUI::Pick() {
    transform().localScale = GameplayDefinition::TileNormalScale;
    // Must come before the event: a move started by a listener would otherwise be killed here too.
    Cancel();
    SoundManager* sound = SoundManager::Instance();
    sound->PlaySound(sound->pickTileSFXClip, 1.0f);
    EventManager::Invoke<GameEventType::PickATile>(this);
}

void TileGUI::SetVisualization() {
    if (_spriteRender)
        _spriteRender->color = IsPickable ? TileDefinition::EnabledColor : TileDefinition::DisabledColor;
}

void TileGUI::MoveToStack(Vector3 inStackPosition) {
    SetSortingOrder(GameplayManager::Instance()->TileGUISortingOrder);
    // The tile gets its destination now, while the object is still travelling there.
    _ownerTile->MoveToStack(inStackPosition);
    Tweens::Move(gameObject(), inStackPosition, GameplayDefinition::TileMoveToStackTime);
}

void TileGUI::MoveToStackByHints(Vector3 inStackPosition) {
    IsPickable = true;
    SetVisualization();
    // Raised before MoveToStack reads it: from 40, this tile flies at order 41, above one that was
    // sent at 40.
    GameplayManager::Instance()->TileGUISortingOrder += 1;
    MoveToStack(inStackPosition);
}

void TileGUI::MoveSlowInsideStack(Vector3 inStackPosition) {
    // Ends a flight still under way, so two moves do not pull the object to different slots. A
    // running tint stops with it.
    Cancel();
    _ownerTile->MoveToStack(inStackPosition);
    Tweens::Move(gameObject(), inStackPosition, GameplayDefinition::TileMoveSlowInsideStackTime);
}

void TileGUI::MoveQuickInsideStack(Vector3 inStackPosition) {
    Cancel();
    _ownerTile->MoveToStack(inStackPosition);
    Tweens::Move(gameObject(), inStackPosition, GameplayDefinition::TileMoveQuickInsideStackTime);
}

void TileGUI::MoveToBoard(std::function<void()> onPlacedOnBoard) {
    // Back on the board the tile must answer to the finger again, whatever state it was picked in.
    _isHighlighted = _isUnhighlighted = false;
    SetSortingOrder(GameplayManager::Instance()->TileGUISortingOrder);
    _ownerTile->MoveToBoard();
    // The callback depends on the tween finishing: a Cancel during the flight drops it.
    Tweens::Move(gameObject(), _ownerTile->OriginalPosition(), GameplayDefinition::TileMoveToBoardTime)
        ->OnComplete(std::move(onPlacedOnBoard));
}

void TileGUI::UpdateSprite() {
    if (!_spriteRender) return;
    _spriteRender->color = TileDefinition::EnabledColor;
    _spriteRender->sprite = TileSpriteChanger::Instance()->GetTileSprite(_ownerTile->TileType());
}

// Unlike UpdateSprite, this changes the tile's type as well and leaves the colour alone, so a
// greyed tile stays grey.
void TileGUI::ShowType(TileType type) {
    if (!_ownerTile) return;
    _ownerTile->SetTileType(type);
    if (_spriteRender) _spriteRender->sprite = TileSpriteChanger::Instance()->GetTileSprite(type);
}

void TileGUI::Disappear() {
    // The view may be destroyed before the shrinking ends; the Ref then reads as empty and the
    // callback does nothing. Until that end the view still owns its tile.
    Ref<TileGUI> self(this);
    Tweens::Scale(gameObject(), Vector3::zero(), GameplayDefinition::TileDisappearedScaleTime)
        ->OnComplete([self] {
            if (self) self->Destroy();
        });
}

void TileGUI::Destroy() {
    // Released first, because an empty OwnerTile is how holders of a Ref, such as the tray, tell
    // that this view is finished.
    _ownerTile.reset();
    // A pooled object goes back still: whatever it was doing ends with the view.
    Cancel();
    // The object survives in the pool and just this component is destroyed, so the object's next
    // use needs a new view.
    PoolManager::ReturnObjectToPool(gameObject());
    GameObject::Destroy(this);
}

// Fades to the disabled colour, greying the tile; FadeOut is the way back to full colour.
void TileGUI::FadeIn() {
    TweenTint(TileDefinition::DisabledColor, GameplayDefinition::TileFadeColorTime);
}

void TileGUI::FadeOut() {
    TweenTint(TileDefinition::EnabledColor, GameplayDefinition::TileFadeColorTime);
}

void TileGUI::Cancel() {
    Tweens::Kill(gameObject());
}

void TileGUI::TweenTint(Color to, float duration) {
    if (!_spriteRender) return;
    // The tween reads and writes the colour through a Ref, so a renderer that goes away midway is
    // skipped.
    Ref<SpriteRenderer> renderer(_spriteRender);
    Tweens::ColorTo(
        gameObject(), [renderer] { return renderer ? renderer->color : Color{}; },
        [renderer](Color c) {
            if (renderer) renderer->color = c;
        },
        to, duration);
}
