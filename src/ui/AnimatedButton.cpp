/*
 * Sets the animator's trigger only after the base class accepts the press, and returns that result
 * unchanged.
 */
#include "ui/AnimatedButton.h"

#include <string>

#include "platform/ui/Animator.h"

void AnimatedButton::Awake() {
    animator = GetComponent<Animator>();
}

bool AnimatedButton::Press() {
    const bool pressed = NormalButton::Press();
    if (pressed && animator) animator->SetTrigger(std::string(pressedTriggerParameter));
    return pressed;
}
