#pragma once
#include <string>
#include <vector>

#include "platform/engine/Math.h"

class BoxCollider2D;
class GameObject;
class Transform;

struct RaycastHit2D {
    BoxCollider2D* collider = nullptr;
    Vector2 point;
    GameObject* gameObject() const;
    Transform* transform() const;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
  public:
    // Every active, enabled collider on the named collision layer that contains the point, nothing on
    // other layers. Order: the one drawn on top first (by the SpriteRenderer on the same object:
    // sorting layer, order, creation, all descending); colliders without a renderer follow, in the
    // order they were made.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 worldPoint, const std::string& layer);
};
