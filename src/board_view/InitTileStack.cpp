/*
 * Parks the stack above its resting place on InitLevel, then slides it down after the intro delay,
 * which grows with the layer count. Once that slide has begun, LateUpdate snaps the stack to a new
 * place when the screen's aspect changes.
 */
#include "board_view/InitTileStack.h"

#include "board_view/CameraManager.h"
#include "board_view/GameplayDefinition.h"
#include "board_view/PlayLayout.h"
#include "framework/EventManager.h"
#include "platform/device/Screen.h"
#include "platform/engine/Tween.h"

void InitTileStack::Awake() {
    EventManager::AddListener<GameEventType::InitLevel>(this, &InitTileStack::OnInitLevel);
}

Vector3 InitTileStack::RestPosition() const {
    // Same base point as CameraManager::OnInitLevel computes; the two must agree or tray and
    // camera drift apart.
    const float x = _level.width * 0.6f - 0.6f;
    const float base = _level.height * 0.6f - 0.6f - 1.2f;
    const CameraManager* camera = FindObjectOfType<CameraManager>();
    const PlayLayout layout = camera ? camera->LayoutFor(Screen::aspect(), _level.width)
                                     : PlayLayout::For(Screen::aspect(), _level.width, 11, 0.5625f);
    return {x + layout.trayFromBase.x, base + layout.trayFromBase.y, transform().position().z};
}

void InitTileStack::OnInitLevel(Level level) {
    _level = level;
    _haveLevel = true;
    _resting = false;
    _placedForAspect = Screen::aspect();
    const Vector3 rest = RestPosition();
    // Starts high above its place and slides down into it when the board has come in.
    transform().SetPosition({rest.x, rest.y + 2 * GameplayDefinition::TileStackCenterOffset, rest.z});
    // The call runs later, so the Ref is tested before the component is used.
    Ref<InitTileStack> self(this);
    Tweens::DelayedCall(
        GameplayDefinition::PlayIntroGameAnimationDelayTimeFor(level.numberOfLayers),
        [self, rest] {
            if (self) self->MoveTileStack(rest);
        },
        this);
}

void InitTileStack::MoveTileStack(Vector3 toPosition) {
    Tweens::Move(gameObject(), toPosition, GameplayDefinition::MoveAfterIntroGameTime);
    // Set as the slide starts, not when it ends. A resize during the wait is therefore caught by
    // the next LateUpdate, since the aspect still differs.
    _resting = true;
}

void InitTileStack::LateUpdate() {
    if (!_haveLevel || !_resting || Screen::aspect() == _placedForAspect) return;
    _placedForAspect = Screen::aspect();
    // A slide still running would carry the stack on to the old target.
    Tweens::Kill(gameObject());
    transform().SetPosition(RestPosition());
}
