#pragma once
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

class GameObject;

struct PointerEventData {
    enum class InputButton { Left, Right, Middle };
    InputButton button = InputButton::Left;
    // Screen pixels, y going down.
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;
    bool dragging = false;
    GameObject* pointerPress = nullptr;
    GameObject* pointerDrag = nullptr;
};

// Components that take pointer events implement these; every enabled component of the handling
// object that implements one gets the event.
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
// A click: pressed and released over the same handler, and not turned into a drag of another one.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

// Sends the primary pointer to the user interface once per frame, before the components' frame
// steps. The touched element is the topmost one that catches touches (UIRendering::RaycastAll);
// its nearest ancestor (or itself) with a handler gets the event.
class EventSystem {
  public:
    static void Process();
    // True while the pointer is over an element that catches touches, and while a press that began
    // on one is held: world input (tile picking) should then ignore the pointer.
    static bool IsPointerOverGameObject();
    // True while the pointer is over an element that catches touches on a canvas drawn at or above
    // this sorting layer. The world under such an element should leave the pointer to it; a canvas
    // drawn among the world's own layers (a dimming laid between tiles) does not hide the world.
    static bool IsPointerOverUIAbove(const std::string& sortingLayer);
    // Pixels the pointer must travel before a press becomes a drag.
    static inline float pixelDragThreshold = 10;
    static void Reset();
};
