#pragma once
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

// Runs onClick when pressed and released on it with the primary pointer, while interactable.
class Button : public Selectable, public IPointerClickHandler {
  public:
    ButtonClickedEvent onClick;
    void OnPointerClick(PointerEventData& eventData) override;
};
