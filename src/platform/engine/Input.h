#pragma once
#include <vector>

#include "platform/engine/Keys.h"
#include "platform/engine/Math.h"

// The primary pointer (the first finger or the left mouse button), as the game sees it in a frame.
// Screen positions are in pixels from the top-left corner of the window, y going down.
// The backend reports what happened between frames; NewFrame latches it once per frame, so a tap
// that starts and ends between two frames still reads as pressed and released in the next one.
class Input {
  public:
    // Button 0 is the primary pointer; other buttons never read as held.
    static bool GetMouseButton(int button) { return button == 0 && _held; }
    static bool GetMouseButtonDown(int button) { return button == 0 && _pressedThisFrame; }
    static bool GetMouseButtonUp(int button) { return button == 0 && _releasedThisFrame; }
    static Vector3 mousePosition() { return {_position.x, _position.y, 0}; }
    static Vector2 pointerPosition() { return _position; }
    // Pointer movement since the previous frame, in pixels.
    static Vector2 pointerDelta() { return _delta; }
    // Keys pressed since the previous frame, in the order pressed (held keys do not repeat).
    static const std::vector<KeyChord>& keysPressed() { return _keysThisFrame; }
    // Mouse wheel turned since the previous frame, in notches: positive away from the player.
    static float scrollDelta() { return _scrollThisFrame; }

    // Backend side: events as they arrive.
    static void PointerDown(Vector2 position);
    static void PointerUp(Vector2 position);
    static void PointerMove(Vector2 position);
    static void KeyDown(KeyChord chord) { _keysSince.push_back(chord); }
    static void Scroll(float notches) { _scrollSince += notches; }
    // Scripted pointer for headless runs: moves there and presses or releases when the state changes.
    static void SetPointer(Vector2 position, bool held);
    // Called by the loop at the start of every frame.
    static void NewFrame();
    // While blocked, the pointer reaches the user interface only and the world reads no touch: a
    // full-screen overlay above the game (an advertisement) takes it, as a window of its own would.
    static void SetWorldInputBlocked(bool blocked) { _worldBlocked = blocked; }
    static bool worldInputBlocked() { return _worldBlocked; }
    // Called by the loop once the user interface has had this frame's pointer.
    static void EndInterfacePass();
    static void Reset();

  private:
    static inline Vector2 _position;
    static inline Vector2 _lastFramePosition;
    static inline Vector2 _delta;
    static inline bool _down = false;  // state as the events left it
    static inline bool _pressedSince = false;
    static inline bool _releasedSince = false;
    static inline bool _held = false;
    static inline bool _pressedThisFrame = false;
    static inline bool _releasedThisFrame = false;
    static inline bool _worldBlocked = false;
    static inline std::vector<KeyChord> _keysSince;
    static inline std::vector<KeyChord> _keysThisFrame;
    static inline float _scrollSince = 0;
    static inline float _scrollThisFrame = 0;
};
