/*
 * Keeps a register of sprite renderers and works out where one lies in the world, whether it can
 * be drawn and which of two comes first. The constructor joins the register, and the destructor
 * leaves it with the place remembered in the renderer.
 */
#include "platform/gfx/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/gfx/ComponentRegistry.h"
#include "platform/gfx/SortingLayer.h"

namespace {
ComponentRegistry<SpriteRenderer>& Registry() {
    // Never destroyed: components may still unregister while statics are torn down at exit.
    static auto* all = new ComponentRegistry<SpriteRenderer>();
    return *all;
}
uint64_t nextIndex = 1;
}  // namespace

SpriteRenderer::SpriteRenderer() : _creationIndex(nextIndex++) {
    _registryPlace = Registry().Join(this);
}

SpriteRenderer::~SpriteRenderer() {
    Registry().Leave(_registryPlace, this);
}

const std::vector<SpriteRenderer*>& SpriteRenderer::All() {
    // The callback stores the place the register reports, so that the destructor hands the current
    // one to Leave.
    return Registry().All([](SpriteRenderer* item, std::size_t place) { item->_registryPlace = place; });
}

int SpriteRenderer::sortingLayerID() const {
    return _sortingLayer.Of(sortingLayerName);
}

Vector2 SpriteRenderer::size() const {
    if (!sprite) return {};
    const Vector3 scale = gameObject() ? transform().lossyScale() : Vector3::one();
    const Vector2 s = sprite->size();
    // A mirrored object has a negative scale; dropping the sign keeps the size from going
    // negative.
    return {s.x * std::fabs(scale.x), s.y * std::fabs(scale.y)};
}

Rect SpriteRenderer::bounds() const {
    if (!sprite || !gameObject()) return {};
    const Vector2 s = size();
    const Vector3 p = transform().position();
    const Vector2 pivot = sprite->pivot;
    // The pivot sits at the position: a 2 x 1 sprite with pivot (0.5, 0.5) at (3, 0) starts at (2,
    // -0.5).
    return {p.x - s.x * pivot.x, p.y - s.y * pivot.y, s.x, s.y};
}

bool SpriteRenderer::IsVisible() const {
    return sprite && sprite->texture && color.a > 0 && gameObject() && isActiveAndEnabled();
}

bool SpriteRenderer::DrawsBefore(const SpriteRenderer& a, const SpriteRenderer& b) {
    const int la = a.sortingLayerID(), lb = b.sortingLayerID();
    if (la != lb) return la < lb;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    // Creation indices differ, so two renderers never tie and a sort has one possible result.
    return a._creationIndex < b._creationIndex;
}
