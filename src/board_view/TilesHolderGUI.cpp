/*
 * Puts a layer's holder 22 units off centre on one side, then slides it to the world's origin,
 * where its tiles are in place. SetOrigin has to come before MoveOrigin, since the slide starts
 * from wherever the holder stands.
 */
#include "board_view/TilesHolderGUI.h"

#include "board_view/GameplayDefinition.h"
#include "framework/PoolManager.h"
#include "platform/engine/Tween.h"

Vector3 GetTilesHolderOriginPosition(TilesHolderOrigin origin) {
    switch (origin) {
        case TilesHolderOrigin::Top:
            return {0, 22, 0};
        case TilesHolderOrigin::Bottom:
            return {0, -22, 0};
        case TilesHolderOrigin::Left:
            return {-22, 0, 0};
        case TilesHolderOrigin::Right:
            return {22, 0, 0};
    }
    // Reached just for a value outside the enum; such a holder starts in place.
    return {0, 0, 0};
}

void TilesHolderGUI::SetOrigin(TilesHolderOrigin tilesHolderStartOrigin) {
    _tilesHolderStartOrigin = tilesHolderStartOrigin;
    transform().SetPosition(GetTilesHolderOriginPosition(tilesHolderStartOrigin));
}

void TilesHolderGUI::MoveOrigin() {
    Tweens::Move(gameObject(), Vector3::zero(), GameplayDefinition::TilesHolderMovingTime)
        ->SetEase(Ease::OutCubic);
}

void TilesHolderGUI::Destroy() {
    // Stopped before the return, so a reused object is not dragged along by the old slide.
    Tweens::Kill(gameObject());
    PoolManager::ReturnObjectToPool(gameObject());
}
