#pragma once
#include "platform/engine/GameObject.h"

// Sets the frame rate the game aims for when its scene starts.
class SetFps : public Component {
  public:
    int fps = 60;

  protected:
    void Start() override;
};
