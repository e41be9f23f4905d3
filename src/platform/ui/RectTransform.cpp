/*
 * Works out where user-interface objects lie, from anchors, pivots and scales to canvas units and
 * screen pixels. LayoutOf climbs to the root canvas, or to the topmost object when there is none,
 * and ChildLayout derives each level's layout from its parent's on the way back down. No layout is
 * stored here, so each query walks the parents again.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/device/Screen.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

Rect UILayout::ScreenRect() const {
    const Rect c = CanvasRect();
    // The upper edge becomes the smallest y: at factor 1 on a screen 1920 high, a rectangle from
    // 100 to 300 starts at 1620.
    return {c.x * scaleFactor, static_cast<float>(Screen::height) - c.yMax() * scaleFactor,
            c.width * scaleFactor, c.height * scaleFactor};
}

Vector2 RectTransform::offsetMin() const {
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::offsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x),
            anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 value) {
    // Only the lower-left corner moves: with width 100, pivot 0.5 and position 0, going from -50
    // to -30 gives width 80 and position 10, so the right edge stays at 50.
    const Vector2 d = value - offsetMin();
    sizeDelta = sizeDelta - d;
    anchoredPosition = anchoredPosition + Vector2{d.x * (1 - pivot.x), d.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 d = value - offsetMax();
    sizeDelta = sizeDelta + d;
    anchoredPosition = anchoredPosition + Vector2{d.x * pivot.x, d.y * pivot.y};
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {};
    sizeDelta = {};
}

void RectTransform::SetSizeWithCurrentAnchors(Vector2 size) {
    const UILayout mine = LayoutOf(gameObject());
    const Vector2 current = mine.rect.size();
    // The size includes the anchors' span, so only the difference is added: stretched over a
    // parent 400 wide, a width of 300 gives a sizeDelta of -100.
    sizeDelta = sizeDelta + (size - current);
}

Rect RectTransform::rect() const {
    const Rect r = LayoutOf(gameObject()).rect;
    return {-pivot.x * r.width, -pivot.y * r.height, r.width, r.height};
}

Rect RectTransform::CanvasRect() const {
    return LayoutOf(gameObject()).CanvasRect();
}
Rect RectTransform::ScreenRect() const {
    return LayoutOf(gameObject()).ScreenRect();
}
bool RectTransform::ContainsScreenPoint(Vector2 p) const {
    return ScreenRect().Contains(p);
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // Goes on to the top instead of stopping at the first find, so the outermost canvas wins over
    // nested ones.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

UILayout RectTransform::ChildLayout(const UILayout& parent, const GameObject* child) {
    const auto* rt = child->GetComponent<RectTransform>();
    if (!rt) return parent;
    const Rect& p = parent.rect;
    const Vector2 a0{p.x + rt->anchorMin.x * p.width, p.y + rt->anchorMin.y * p.height};
    const Vector2 a1{p.x + rt->anchorMax.x * p.width, p.y + rt->anchorMax.y * p.height};
    const Vector2 size{a1.x - a0.x + rt->sizeDelta.x, a1.y - a0.y + rt->sizeDelta.y};
    const Vector2 pivotPoint{a0.x + (a1.x - a0.x) * rt->pivot.x + rt->anchoredPosition.x,
                             a0.y + (a1.y - a0.y) * rt->pivot.y + rt->anchoredPosition.y};
    UILayout out = parent;
    // The rectangle stays unscaled; the scale goes into the frame alone, so children's anchors
    // measure the unscaled size.
    out.rect = {pivotPoint.x - size.x * rt->pivot.x, pivotPoint.y - size.y * rt->pivot.y, size.x, size.y};
    // The pivot point must stay where it was: at 100 with scale 0.5 under an identity frame the
    // offset is 50, so 100 maps to 100 and 120 to 110.
    const Vector3 s = child->transform().localScale;
    // parent.frame after a scale by s about the pivot point.
    out.frame.offset = {parent.frame.offset.x + parent.frame.scale.x * pivotPoint.x * (1 - s.x),
                        parent.frame.offset.y + parent.frame.scale.y * pivotPoint.y * (1 - s.y)};
    out.frame.scale = {parent.frame.scale.x * s.x, parent.frame.scale.y * s.y};
    out.rotationZ = parent.rotationZ + child->transform().localRotationZ;
    return out;
}

UILayout RectTransform::LayoutOf(const GameObject* object) {
    const Transform* parent = object->transform().parent();
    // Checked before the parent, so the climb ends at a root canvas whether or not it has a
    // parent.
    if (const Canvas* c = object->GetComponent<Canvas>(); c && c->isRootCanvas()) return c->RootLayout();
    if (!parent) {
        UILayout screen;
        screen.rect = {0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
        return ChildLayout(screen, object);
    }
    return ChildLayout(LayoutOf(parent->gameObject()), object);
}
