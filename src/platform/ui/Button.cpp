/*
 * Runs onClick for a left click while the button is interactable.
 */
#include "platform/ui/Button.h"

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    onClick.Invoke();
}
