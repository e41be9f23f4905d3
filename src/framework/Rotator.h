#pragma once
#include "platform/engine/GameObject.h"

// Spins its object about the view axis, for decorations.
class Rotator : public Component {
  public:
    float rotatingSpeed = 40;
    bool randomDirection = true;
    bool toTheRight = true;
    float currentRotatingAngle = 0;

  protected:
    void Awake() override;
    void Update() override;
};
