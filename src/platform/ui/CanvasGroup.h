#pragma once
#include "platform/engine/Component.h"

// Applies to its object and everything below: alpha multiplies their drawing, interactable switches
// their controls off, blocksRaycasts false lets touches pass through them.
class CanvasGroup : public Component {
  public:
    CanvasGroup() { AddRole(CanvasGroupRole); }
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
