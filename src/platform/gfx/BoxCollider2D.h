#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

// A rectangle in the object's local space (size and offset in local units), on the object's
// collision layer (GameObject::layer). It follows the object's world position, scale and rotation.
class BoxCollider2D : public Component {
  public:
    Vector2 size{1, 1};
    Vector2 offset;

    BoxCollider2D();
    ~BoxCollider2D() override;

    bool OverlapPoint(Vector2 worldPoint) const;
    uint64_t creationIndex() const { return _creationIndex; }
    static const std::vector<BoxCollider2D*>& All();

  private:
    uint64_t _creationIndex;
    std::size_t _registryPlace = 0;
};
