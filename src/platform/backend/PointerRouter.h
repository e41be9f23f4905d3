#pragma once
#include <cstdint>

#include "platform/engine/Math.h"

// Turns the window's mouse and touch reports into the one primary pointer: the left mouse button,
// or the first finger down until it lifts (other fingers are ignored). Mouse reports that the
// system made up from a touch are dropped, so a tap never counts twice. Positions come in window
// points (mouse) or fractions of the window (touch) and go out in pixels.
class PointerRouter {
  public:
    // Pixels per window point (more than 1 on high-DPI screens) and the drawable size.
    void SetScale(float pixelsPerPointX, float pixelsPerPointY, int pixelWidth, int pixelHeight);

    void MouseDown(float x, float y, bool fromTouch);
    void MouseUp(float x, float y, bool fromTouch);
    void MouseMove(float x, float y, bool fromTouch);
    void FingerDown(int64_t finger, float fx, float fy);
    void FingerUp(int64_t finger, float fx, float fy);
    void FingerMove(int64_t finger, float fx, float fy);

  private:
    Vector2 FromPoints(float x, float y) const { return {x * _scaleX, y * _scaleY}; }
    Vector2 FromFraction(float fx, float fy) const {
        return {fx * static_cast<float>(_width), fy * static_cast<float>(_height)};
    }
    float _scaleX = 1, _scaleY = 1;
    int _width = 1, _height = 1;
    int64_t _finger = -1;
    bool _fingerDown = false;
};
