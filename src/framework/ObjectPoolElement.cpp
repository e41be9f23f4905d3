#include "framework/ObjectPoolElement.h"

#include "framework/PoolManager.h"
#include "platform/engine/Tween.h"

void ObjectPoolElement::OnReturnToPool() {
    PoolManager::ReturnObjectToPool(this);
}

void AutoKillObjectPool::ReturnToPool() {
    PoolManager::ReturnObjectToPool(gameObject());
}

void AutoKillObjectPool::OnEnable() {
    // Every activation schedules its own return; the call dies with the object.
    Tweens::DelayedCall(
        _returnPoolDelayTime, [this] { ReturnToPool(); }, this);
}

void AutoKillObjectPool::OnDisable() {
    Tweens::Kill(this);
}
