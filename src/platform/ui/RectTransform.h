#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/gfx/Rect.h"

class Canvas;
class GameObject;

// Maps a rectangle's own coordinates to canvas units: p -> offset + scale * p (per axis).
struct UIFrame {
    Vector2 scale{1, 1};
    Vector2 offset;
    Vector2 Apply(Vector2 p) const { return {offset.x + scale.x * p.x, offset.y + scale.y * p.y}; }
    Rect Apply(const Rect& r) const {
        const Vector2 a = Apply(Vector2{r.x, r.y}), b = Apply(Vector2{r.xMax(), r.yMax()});
        return Rect::MinMax(a.x, a.y, b.x, b.y);
    }
};

// Where a user-interface element sits: its rectangle in its parent's frame and the frame that maps it
// to canvas units (the local scales of it and its parents, about their pivots).
struct UILayout {
    Rect rect;
    UIFrame frame;
    // Canvas units to screen pixels.
    float scaleFactor = 1;
    float rotationZ = 0;
    Rect CanvasRect() const { return frame.Apply(rect); }
    // Pixels, y going down from the top-left of the screen.
    Rect ScreenRect() const;
};

// Layout of a user-interface element inside its parent, in canvas units with y going up (Unity
// style): anchors are fractions of the parent's rectangle ((0, 0) bottom-left, (1, 1) top-right);
// the pivot is a fraction of this rectangle; anchoredPosition places the pivot relative to the anchor
// point; sizeDelta is the size beyond the anchors' span. The object's local scale (and z rotation,
// for drawing) applies about the pivot, to its children too.
class RectTransform : public Component {
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    // Lower-left corner relative to the lower-left anchor, and upper-right corner relative to the
    // upper-right anchor.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Fills the parent: anchors (0, 0)-(1, 1), no offsets, pivot at the centre.
    void Stretch();
    void SetSizeWithCurrentAnchors(Vector2 size);

    // This rectangle relative to its pivot, unscaled (x, y = -pivot x size).
    Rect rect() const;
    Rect CanvasRect() const;
    Rect ScreenRect() const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    // The root canvas above this element, if any.
    Canvas* canvas() const;

    // Engine side: the layout of any object below a canvas (objects without a RectTransform pass
    // their parent's through).
    static UILayout LayoutOf(const GameObject* object);
    static UILayout ChildLayout(const UILayout& parent, const GameObject* child);
};
