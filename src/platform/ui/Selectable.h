#pragma once
#include "platform/engine/Object.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

// Base of the controls: interactable, with a pressed and a disabled look on its target graphic
// (a colour multiplied in, and a scale while pressed).
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
  public:
    bool interactable = true;
    // The graphic that shows the state; by default the first graphic on the same object.
    Ref<Graphic> targetGraphic;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Local scale while pressed (1: no change).
    float pressedScale = 1;

    // Interactable, and no canvas group above it says otherwise.
    bool IsInteractable() const;
    bool isPressed() const { return _pressed; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

  protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void ShowState();

  private:
    bool _pressed = false;
    bool _scaled = false;
    Vector3 _scaleBeforePress;
};
