/*
 * Tests every collider in BoxCollider2D::All() against a world point, sorts the matches topmost
 * first and turns them into hits. Each match's renderer is looked up once, before the sort, so
 * comparisons need no component search.
 */
#include "platform/gfx/Physics2D.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/gfx/BoxCollider2D.h"
#include "platform/gfx/SpriteRenderer.h"

GameObject* RaycastHit2D::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}
Transform* RaycastHit2D::transform() const {
    return collider ? &collider->transform() : nullptr;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 worldPoint, const std::string& layer) {
    struct Found {
        BoxCollider2D* collider;
        const SpriteRenderer* renderer;
    };
    std::vector<Found> found;
    for (BoxCollider2D* c : BoxCollider2D::All()) {
        GameObject* object = c->gameObject();
        if (!object || object->layer != layer || object->IsDestroying() || !c->isActiveAndEnabled()) continue;
        if (!c->OverlapPoint(worldPoint)) continue;
        found.push_back({c, object->GetComponent<SpriteRenderer>()});
    }
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        // The arguments are swapped so that what draws later sorts first: on one layer, orders 1
        // and 5 come out as 5, 1.
        if (a.renderer && b.renderer) return SpriteRenderer::DrawsBefore(*b.renderer, *a.renderer);
        if (a.renderer != nullptr) return b.renderer == nullptr;
        // Two colliders without a renderer compare equal, and the stable sort then keeps their
        // order from All().
        return false;
    });
    std::vector<RaycastHit2D> hits;
    hits.reserve(found.size());
    for (const Found& f : found) hits.push_back({f.collider, worldPoint});
    return hits;
}
