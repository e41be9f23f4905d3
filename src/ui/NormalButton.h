#pragma once
#include "framework/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UIEvent.h"

// The game's button: a click sound at once, the action a moment later, and further taps ignored
// for a short while.
class NormalButton : public Component, public IPointerClickHandler {
  public:
    static constexpr float proceedOnClickDelayTime = 0.1f;
    static constexpr float preventSpamDelayTime = 0.4f;

    ButtonClickedEvent m_onClick;
    ButtonClickedEvent& onClick() { return m_onClick; }
    ButtonSoundType _buttonSoundType = ButtonSoundType::NormalButton;

    void OnPointerClick(PointerEventData& eventData) override;
    virtual bool Press();
    void Disable();
    void Enable();
    void PlaySound();
    bool IsInteractable() const { return _isInteractable; }
    bool IsBlocked() const { return _blockInput; }
    // A pop-up may have opened over it, or its own pop-up closed, in the moment since the tap.
    bool MayActNow() const;

  protected:
    bool _blockInput = false;
    bool _isInteractable = true;
};
