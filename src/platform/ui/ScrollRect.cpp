/*
 * Moves the content for drags, for the glide after release and for positions set by code; all
 * three go through MoveBy, which drops disabled axes, clamps and tells the listeners. OnDrag moves
 * the content at once and sums the distance in _dragMoved, which LateUpdate turns into a velocity
 * once a frame. After OnEndDrag, LateUpdate glides with that velocity until it falls below 1 unit
 * per second.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

Vector2 ScrollRect::ContentScale() const {
    RectTransform* c = content.get();
    if (!c) return {1, 1};
    // The frame includes the content's own scale; dividing it out leaves the parents' scale, in
    // which anchoredPosition is measured. With parents at 2, a move of 10 canvas units changes it
    // by 5.
    const UILayout layout = RectTransform::LayoutOf(c->gameObject());
    const Vector3 own = c->transform().localScale;
    return {own.x != 0 ? layout.frame.scale.x / own.x : 1, own.y != 0 ? layout.frame.scale.y / own.y : 1};
}

Vector2 ScrollRect::Overshoot() const {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return {};
    const Rect cr = c->CanvasRect(), vr = v->CanvasRect();
    // The move that brings one axis back: for a view from 0 to 300, content from 20 to 420 gives
    // -20, from -150 to 250 gives 50, and from -50 to 350 gives 0.
    auto axis = [](float cMin, float cMax, float vMin, float vMax) {
        if (cMax - cMin <= vMax - vMin) return vMin - cMin;  // smaller than the view: keep its start in view
        if (cMin > vMin) return vMin - cMin;
        if (cMax < vMax) return vMax - cMax;
        return 0.0f;
    };
    return {axis(cr.xMin(), cr.xMax(), vr.xMin(), vr.xMax()),
            axis(cr.yMin(), cr.yMax(), vr.yMin(), vr.yMax())};
}

void ScrollRect::MoveBy(Vector2 canvasDelta) {
    RectTransform* c = content.get();
    if (!c) return;
    if (!horizontal) canvasDelta.x = 0;
    if (!vertical) canvasDelta.y = 0;
    const Vector2 k = ContentScale();
    c->anchoredPosition =
        c->anchoredPosition + Vector2{k.x != 0 ? canvasDelta.x / k.x : 0, k.y != 0 ? canvasDelta.y / k.y : 0};
    if (movementType == MovementType::Clamped) {
        Vector2 back = Overshoot();
        if (!horizontal) back.x = 0;
        if (!vertical) back.y = 0;
        c->anchoredPosition =
            c->anchoredPosition + Vector2{k.x != 0 ? back.x / k.x : 0, k.y != 0 ? back.y / k.y : 0};
    }
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    // Other buttons do not set _dragging, so the drag and end calls that follow are ignored.
    if (eventData.button != PointerEventData::InputButton::Left) return;
    _dragging = true;
    velocity = {};
    _dragMoved = {};
    onBeginDrag.Invoke(eventData);
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!_dragging) return;
    const UILayout layout = RectTransform::LayoutOf(gameObject());
    const float k = layout.scaleFactor > 0 ? layout.scaleFactor : 1;
    // Screen y goes down, canvas y up.
    const Vector2 delta{eventData.delta.x / k, -eventData.delta.y / k};
    MoveBy(delta);
    _dragMoved = _dragMoved + delta;
    onDrag.Invoke(eventData);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (!_dragging) return;
    _dragging = false;
    if (!inertia) velocity = {};
    onEndDrag.Invoke(eventData);
}

void ScrollRect::OnDisable() {
    _dragging = false;
    velocity = {};
}

void ScrollRect::LateUpdate() {
    const float dt = Time::unscaledDeltaTime;
    if (dt <= 0) return;
    if (_dragging) {
        // Smoothed so that the release speed reflects the last few frames, not just the last one.
        const Vector2 now = _dragMoved * (1 / dt);
        // At 60 frames a second each frame goes a sixth of the way to the new speed; from 0.1
        // seconds on, all the way. A finger held still feeds in zeros, so the speed dies down
        // before release.
        velocity = velocity + (now - velocity) * std::fmin(1.0f, dt * 10);
        _dragMoved = {};
        return;
    }
    if (!inertia || (velocity.x == 0 && velocity.y == 0)) return;
    // The power makes the slowing independent of the frame rate: at 0.135, a speed of 1000 falls
    // to 135 after one second.
    velocity = velocity * std::pow(decelerationRate, dt);
    if (velocity.Magnitude() < 1) velocity = {};
    MoveBy(velocity * dt);
    const Vector2 back = Overshoot();
    if (back.x != 0) velocity.x = 0;
    if (back.y != 0) velocity.y = 0;
}

Vector2 ScrollRect::normalizedPosition() const {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return {};
    const Rect cr = c->CanvasRect(), vr = v->CanvasRect();
    auto axis = [](float cMin, float cSize, float vMin, float vSize) {
        // Content from -100 with width 500 in a view from 0 with width 300 has 200 of room and
        // gives 0.5.
        const float room = cSize - vSize;
        return room > 0 ? (vMin - cMin) / room : 0.0f;
    };
    return {axis(cr.x, cr.width, vr.x, vr.width), axis(cr.y, cr.height, vr.y, vr.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    RectTransform* c = content.get();
    RectTransform* v = View();
    if (!c || !v) return;
    const Rect cr = c->CanvasRect(), vr = v->CanvasRect();
    // The reverse of normalizedPosition: 0.5 with 200 of room puts the content's left edge 100
    // before the view's.
    const Vector2 target{vr.x - value.x * std::fmax(0.0f, cr.width - vr.width),
                         vr.y - value.y * std::fmax(0.0f, cr.height - vr.height)};
    MoveBy({target.x - cr.x, target.y - cr.y});
}
