#include "board_view/InitTileStack.h"

#include "board_view/GameplayDefinition.h"
#include "framework/EventManager.h"
#include "platform/engine/Tween.h"

void InitTileStack::Awake() {
    EventManager::AddListener<GameEventType::InitLevel>(this, &InitTileStack::OnInitLevel);
}

void InitTileStack::OnInitLevel(Level level) {
    const float x = level.width * 0.6f - 0.6f;
    const float base = level.height * 0.6f - 0.6f - 1.2f;
    const float z = transform().position().z;
    transform().SetPosition({x, base + 3 * GameplayDefinition::TileStackCenterOffset, z});
    const Vector3 rest{x, base + GameplayDefinition::TileStackCenterOffset, z};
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
}
