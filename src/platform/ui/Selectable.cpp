/*
 * Turns pointer presses into a tint and a scale for a control. Presses, releases and disabling
 * change the pressed state, and ShowState derives the tint from it and from IsInteractable.
 * LateUpdate repeats that, so a canvas group switched above the control shows without any
 * notification.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (const Transform* t = &transform(); t; t = t->parent())
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ShowState();
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    _pressed = true;
    // _scaled keeps a second press before the release from saving the shrunk scale as the
    // original: with 0.9, the release would then restore 0.9 instead of 1.
    if (pressedScale != 1 && !_scaled) {
        _scaleBeforePress = transform().localScale;
        transform().localScale = _scaleBeforePress * pressedScale;
        _scaled = true;
    }
    ShowState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    _pressed = false;
    if (_scaled) {
        transform().localScale = _scaleBeforePress;
        _scaled = false;
    }
    ShowState();
}

void Selectable::OnDisable() {
    PointerEventData none;
    OnPointerUp(none);
}

void Selectable::LateUpdate() {
    ShowState();
}

void Selectable::ShowState() {
    if (Graphic* g = targetGraphic.get())
        g->stateTint = !IsInteractable() ? disabledColor : _pressed ? pressedColor : Color::white();
}
