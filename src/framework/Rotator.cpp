/*
 * Starts its object at a random angle, then turns it at a steady rate whatever the frame rate:
 * speed 40 over a deltaTime of 0.5 adds 20.
 */
#include "framework/Rotator.h"

#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

void Rotator::Awake() {
    if (randomDirection) toTheRight = Random::Range(0, 2) == 1;
    currentRotatingAngle = static_cast<float>(Random::Range(0, 360));
    transform().localRotationZ = currentRotatingAngle;
}

void Rotator::Update() {
    currentRotatingAngle += (toTheRight ? 1.0f : -1.0f) * rotatingSpeed * Time::deltaTime;
    transform().localRotationZ = currentRotatingAngle;
}
