/*
 * Passes on to Input only the reports of whichever device holds the pointer, turned into pixels
 * with the scale last given to SetScale. While a finger is held, mouse reports and other fingers
 * are dropped.
 */
#include "platform/backend/PointerRouter.h"

#include "platform/engine/Input.h"

// A zero or negative value becomes 1, so positions never collapse to zero or change sign.
void PointerRouter::SetScale(float pixelsPerPointX, float pixelsPerPointY, int pixelWidth, int pixelHeight) {
    _scaleX = pixelsPerPointX > 0 ? pixelsPerPointX : 1;
    _scaleY = pixelsPerPointY > 0 ? pixelsPerPointY : 1;
    _width = pixelWidth > 0 ? pixelWidth : 1;
    _height = pixelHeight > 0 ? pixelHeight : 1;
}

void PointerRouter::MouseDown(float x, float y, bool fromTouch) {
    if (!fromTouch && !_fingerDown) Input::PointerDown(FromPoints(x, y));
}

void PointerRouter::MouseUp(float x, float y, bool fromTouch) {
    if (!fromTouch && !_fingerDown) Input::PointerUp(FromPoints(x, y));
}

void PointerRouter::MouseMove(float x, float y, bool fromTouch) {
    if (!fromTouch && !_fingerDown) Input::PointerMove(FromPoints(x, y));
}

void PointerRouter::FingerDown(int64_t finger, float fx, float fy) {
    if (_fingerDown) return;
    _fingerDown = true;
    _finger = finger;
    Input::PointerDown(FromFraction(fx, fy));
}

void PointerRouter::FingerUp(int64_t finger, float fx, float fy) {
    // The lift of a second finger must not release the pointer that the first one holds.
    if (!_fingerDown || finger != _finger) return;
    _fingerDown = false;
    Input::PointerUp(FromFraction(fx, fy));
}

void PointerRouter::FingerMove(int64_t finger, float fx, float fy) {
    if (_fingerDown && finger == _finger) Input::PointerMove(FromFraction(fx, fy));
}
