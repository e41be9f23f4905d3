/*
 * Works out each canvas's scale and size and the order in which root canvases are drawn.
 * Constructor and destructor keep a shared registry of the live canvases, which RootsInDrawOrder
 * filters and sorts on each call. Scale and size are computed from the current Screen values on
 * every call, so a resize needs no notification.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/device/Screen.h"
#include "platform/engine/GameObject.h"
#include "platform/gfx/SortingLayer.h"

namespace {
std::vector<Canvas*>& Registry() {
    // Never destroyed: components may still unregister while statics are torn down at exit.
    static auto* all = new std::vector<Canvas*>();
    return *all;
}
uint64_t nextIndex = 1;
}  // namespace

Canvas::Canvas() : _creationIndex(nextIndex++) {
    Registry().push_back(this);
}

Canvas::~Canvas() {
    auto& all = Registry();
    all.erase(std::find(all.begin(), all.end(), this));
}

float Canvas::scaleFactor() const {
    if (!scaleWithScreenSize || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // Blend in log space so that a match of 0.5 treats doubling and halving alike.
    const float w = std::log2(static_cast<float>(std::max(1, Screen::width)) / referenceResolution.x);
    const float h = std::log2(static_cast<float>(std::max(1, Screen::height)) / referenceResolution.y);
    // The smaller scale wins, so the reference area fits on the screen in both directions.
    if (fitInside) return std::exp2(std::min(w, h));
    // With twice the reference width (w = 1) and half the reference height (h = -1), a match of
    // 0.5 gives 0, a scale of 1.
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(w + (h - w) * m);
}

Vector2 Canvas::size() const {
    const float k = scaleFactor();
    return {static_cast<float>(Screen::width) / k, static_cast<float>(Screen::height) / k};
}

bool Canvas::isRootCanvas() const {
    // The walk starts at the parent, so the canvas's own object does not count.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

UILayout Canvas::RootLayout() const {
    UILayout layout;
    const Vector2 s = size();
    layout.rect = {0, 0, s.x, s.y};
    layout.scaleFactor = scaleFactor();
    return layout;
}

int Canvas::sortingLayerID() const {
    return _sortingLayer.Of(sortingLayerName);
}

bool Canvas::DrawsBefore(const Canvas& a, const Canvas& b) {
    const int la = a.sortingLayerID(), lb = b.sortingLayerID();
    if (la != lb) return la < lb;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    // Creation order breaks ties, so canvases with equal layer and order keep a stable sequence
    // although std::sort promises none.
    return a._creationIndex < b._creationIndex;
}

std::vector<Canvas*> Canvas::RootsInDrawOrder() {
    std::vector<Canvas*> roots;
    for (Canvas* c : Registry())
        if (c->gameObject() && c->isActiveAndEnabled() && !c->gameObject()->IsDestroying() &&
            c->isRootCanvas())
            roots.push_back(c);
    std::sort(roots.begin(), roots.end(),
              [](const Canvas* a, const Canvas* b) { return DrawsBefore(*a, *b); });
    return roots;
}
