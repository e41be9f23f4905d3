#pragma once
#include "platform/engine/Component.h"

// Clips the drawing and the touches of everything below it to its rectangle (a scroll view's window).
class RectMask2D : public Component {
  public:
    RectMask2D() { AddRole(MaskRole); }
};
