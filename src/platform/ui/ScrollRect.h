#pragma once
#include "platform/engine/Object.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEvent.h"

// Drags its content inside the viewport (its own rectangle unless set), keeps it inside (Clamped)
// and lets it glide on after release (inertia). Velocity is in canvas units per second. The drag
// begin / drag / end callbacks run after the content has moved.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  public:
    enum class MovementType { Unrestricted, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    // Fraction of the velocity left after one second of gliding.
    float decelerationRate = 0.135f;
    Vector2 velocity;

    UIEvent<PointerEventData&> onBeginDrag;
    UIEvent<PointerEventData&> onDrag;
    UIEvent<PointerEventData&> onEndDrag;
    // The normalized position after every move.
    UIEvent<Vector2> onValueChanged;

    bool isDragging() const { return _dragging; }
    void StopMovement() { velocity = {}; }
    // 0 shows the content's left (bottom) edge, 1 its right (top) edge.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

  protected:
    void LateUpdate() override;
    void OnDisable() override;

  private:
    RectTransform* View() const;
    // Moves the content by a distance in canvas units.
    void MoveBy(Vector2 canvasDelta);
    // Canvas units the content lies outside the bounds (to be added to come back).
    Vector2 Overshoot() const;
    Vector2 ContentScale() const;
    bool _dragging = false;
    Vector2 _dragMoved;
};
