#pragma once
#include "platform/engine/Component.h"

// Starts the game's music when its scene starts; the same clip in every scene plays on unbroken.
class BackgroundMusic : public Component {
  public:
    float _fadeDuration = 2.0f;
    float _volume = 0.5f;

  protected:
    void Start() override;
};
