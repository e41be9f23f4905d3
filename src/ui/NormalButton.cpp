/*
 * Turns a tap into a sound at once and an action after a short delay. OnPointerClick decides
 * whether the tap counts, blocks further ones and calls Press, which schedules m_onClick.
 * MayActNow is asked at the tap and again just before the action, because the screen can change in
 * between.
 */
#include "ui/NormalButton.h"

#include "platform/engine/Tween.h"
#include "platform/ui/Button.h"
#include "ui/BaseScene.h"

void NormalButton::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || _blockInput || !_isInteractable) return;
    // The touch landed on a closing pop-up, on the screen under one, or on a pop-up whose other
    // control was tapped a moment ago: it is not for this button.
    if (!MayActNow()) return;
    // Asked before Press, which starts such a hold itself. A button outside a pop-up has no owner
    // and passes.
    if (const PopUp* owner = PopUp::Owning(*gameObject()); owner && owner->ControlsHeld()) return;
    _blockInput = true;
    Press();
    Ref<NormalButton> self(this);
    // The action comes 0.1 after the tap and the block ends at 0.4, so the button stays blocked
    // for about 0.3 after acting.
    Tweens::DelayedCall(
        preventSpamDelayTime,
        [self] {
            if (self) self->_blockInput = false;
        },
        this)
        ->SetUpdate(true);
}

// Looks at neither _blockInput nor _isInteractable, which stop taps in OnPointerClick. True means
// the action is scheduled; it is still dropped if MayActNow fails after the delay.
bool NormalButton::Press() {
    if (!isActiveAndEnabled()) return false;
    PlaySound();
    if (PopUp* owner = PopUp::Owning(*gameObject())) owner->HoldControls(proceedOnClickDelayTime);
    Ref<NormalButton> self(this);
    Tweens::DelayedCall(
        proceedOnClickDelayTime,
        [self] {
            if (self && self->MayActNow()) self->m_onClick.Invoke();
        },
        this)
        ->SetUpdate(true);
    return true;
}

bool NormalButton::MayActNow() const {
    const BaseScene* scene = BaseScene::SceneOf(*gameObject());
    return !scene || scene->MayAct(*gameObject());
}

void NormalButton::Disable() {
    _isInteractable = false;
    if (auto* button = GetComponent<Button>()) button->interactable = false;
}

void NormalButton::Enable() {
    _isInteractable = true;
    if (auto* button = GetComponent<Button>()) button->interactable = true;
}

void NormalButton::PlaySound() {
    SoundManager* sound = SoundManager::Instance();
    switch (_buttonSoundType) {
        case ButtonSoundType::NormalButton:
            sound->PlaySound(sound->normalButtonClickSFXClip, 1.0f);
            break;
        case ButtonSoundType::SupportButton:
            sound->PlaySound(sound->supportButtonClickSFXClip, 1.0f);
            break;
    }
}
