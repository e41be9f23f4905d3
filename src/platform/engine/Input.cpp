/*
 * Gathers events in the "since" fields as they arrive, and NewFrame turns them into the values the
 * game reads until the next call. Position is the exception: it changes with each pointer event at
 * once.
 */
#include "platform/engine/Input.h"

void Input::PointerDown(Vector2 position) {
    _position = position;
    // A repeated press only moves the pointer, so one hold gives one press.
    if (_down) return;
    _down = true;
    _pressedSince = true;
}

void Input::PointerUp(Vector2 position) {
    _position = position;
    if (!_down) return;
    _down = false;
    _releasedSince = true;
}

void Input::PointerMove(Vector2 position) {
    _position = position;
}

void Input::SetPointer(Vector2 position, bool held) {
    if (held)
        PointerDown(position);
    else
        PointerUp(position);
}

void Input::NewFrame() {
    _pressedThisFrame = _pressedSince;
    _releasedThisFrame = _releasedSince;
    // After a quick tap this is false, though pressed and released both read true.
    _held = _down;
    _pressedSince = _releasedSince = false;
    _delta = _position - _lastFramePosition;
    _lastFramePosition = _position;
    // Swapping, then clearing, reuses both buffers and drops the previous frame's keys.
    _keysThisFrame.swap(_keysSince);
    _keysSince.clear();
    _scrollThisFrame = _scrollSince;
    _scrollSince = 0;
}

void Input::EndInterfacePass() {
    if (_worldBlocked) _held = _pressedThisFrame = _releasedThisFrame = false;
}

void Input::Reset() {
    _position = _lastFramePosition = _delta = {};
    _down = _pressedSince = _releasedSince = _held = _pressedThisFrame = _releasedThisFrame = false;
    _worldBlocked = false;
    _keysSince.clear();
    _keysThisFrame.clear();
    _scrollSince = _scrollThisFrame = 0;
}
