#pragma once
#include <string_view>

#include "ui/NormalButton.h"

class Animator;

// A button that also plays its "Pressed" animation when a press goes through.
class AnimatedButton : public NormalButton {
  public:
    static constexpr std::string_view pressedTriggerParameter = "Pressed";
    Animator* animator = nullptr;

    bool Press() override;

  protected:
    void Awake() override;
};
