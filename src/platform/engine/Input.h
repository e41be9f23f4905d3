#pragma once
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

    // Backend side: events as they arrive.
    static void PointerDown(Vector2 position);
    static void PointerUp(Vector2 position);
    static void PointerMove(Vector2 position);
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
};
