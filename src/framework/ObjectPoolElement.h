#pragma once
#include <optional>

#include "framework/EnumKey.h"
#include "platform/engine/GameObject.h"

// Marks a pooled object with the pool it belongs to, so it can go back without naming the pool.
class ObjectPoolElement : public Component {
  public:
    std::optional<EnumKey> poolType;
    void OnReturnToPool();
};

// Gives its object back to its pool a while after it was started or activated.
class AutoKillObjectPool : public Component {
  public:
    float _returnPoolDelayTime = 1.0f;
    void ReturnToPool();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};
