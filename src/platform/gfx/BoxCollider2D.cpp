/*
 * Tests world points against a box that follows its object's transform, and keeps a list of the
 * live boxes. A box joins the registry when constructed and leaves it by its stored place when
 * destroyed; All rewrites that place when closing gaps, so that Leave still finds the right slot.
 */
#include "platform/gfx/BoxCollider2D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/GameObject.h"
#include "platform/gfx/ComponentRegistry.h"

namespace {
ComponentRegistry<BoxCollider2D>& Registry() {
    // Never destroyed: components may still unregister while statics are torn down at exit.
    static auto* all = new ComponentRegistry<BoxCollider2D>();
    return *all;
}
uint64_t nextIndex = 1;
}  // namespace

BoxCollider2D::BoxCollider2D() : _creationIndex(nextIndex++) {
    _registryPlace = Registry().Join(this);
}

BoxCollider2D::~BoxCollider2D() {
    Registry().Leave(_registryPlace, this);
}

const std::vector<BoxCollider2D*>& BoxCollider2D::All() {
    return Registry().All([](BoxCollider2D* item, std::size_t place) { item->_registryPlace = place; });
}

bool BoxCollider2D::OverlapPoint(Vector2 worldPoint) const {
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    const float halfW = std::fabs(size.x * scale.x) / 2, halfH = std::fabs(size.y * scale.y) / 2;
    // A collapsed box (a tile shrunk away) catches nothing.
    if (!(halfW > 0) || !(halfH > 0)) return false;
    const Vector3 centre = t.TransformPoint({offset.x, offset.y, 0});
    float dx = worldPoint.x - centre.x, dy = worldPoint.y - centre.y;
    const float angle = t.rotationZ();
    if (angle != 0) {
        // Turning the offset back by the box's angle allows a plain comparison with the half
        // sizes: for a box at 90 degrees, (0, 2) becomes (2, 0).
        const float rad = -angle * std::numbers::pi_v<float> / 180;
        const float c = std::cos(rad), s = std::sin(rad);
        const float rx = dx * c - dy * s, ry = dx * s + dy * c;
        dx = rx;
        dy = ry;
    }
    return std::fabs(dx) <= halfW && std::fabs(dy) <= halfH;
}
