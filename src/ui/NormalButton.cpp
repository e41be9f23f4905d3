#include "ui/NormalButton.h"

#include "platform/engine/Tween.h"
#include "platform/ui/Button.h"

void NormalButton::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || _blockInput || !_isInteractable) return;
    _blockInput = true;
    Press();
    Ref<NormalButton> self(this);
    Tweens::DelayedCall(
        preventSpamDelayTime,
        [self] {
            if (self) self->_blockInput = false;
        },
        this)
        ->SetUpdate(true);
}

bool NormalButton::Press() {
    if (!isActiveAndEnabled()) return false;
    PlaySound();
    Ref<NormalButton> self(this);
    Tweens::DelayedCall(
        proceedOnClickDelayTime,
        [self] {
            if (self) self->m_onClick.Invoke();
        },
        this)
        ->SetUpdate(true);
    return true;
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
