/*
 * Walks each canvas hierarchy depth first and hands every enabled graphic to a visitor together
 * with its layout, alpha, raycast blocking and clip. Drawing, hit tests and ForEachDrawn share
 * this walk, so they agree on order and position. WalkState goes down by value: an object changes
 * its own copy for itself and its children, and siblings are unaffected.
 */
#include "platform/ui/UIRendering.h"

#include <functional>
#include <optional>

#include "platform/engine/GameObject.h"
#include "platform/gfx/Graphics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"

namespace {
struct WalkState {
    UILayout layout;
    float alpha = 1;
    bool blocksRaycasts = true;
    std::optional<Rect> clip;
};

std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    const float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
    // Rectangles that do not meet give a zero size, not nullopt, which would mean no clipping at
    // all: 0 to 100 against 150 to 200 gives x 150, width 0.
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

using Visit = std::function<void(Graphic&, const WalkState&, const Rect& screenRect)>;

void Walk(GameObject* object, WalkState state, bool isRoot, const Visit& visit) {
    // Children are reached only from here, so returning hides the whole subtree.
    if (!object->activeSelf() || object->IsDestroying()) return;
    // The root's state already holds the canvas's own layout; applying ChildLayout would place the
    // canvas inside itself.
    if (!isRoot) state.layout = RectTransform::ChildLayout(state.layout, object);
    // One look at each component, without gathering lists: this runs for every shown object of
    // every frame.
    bool masked = false, maskSeen = false;
    // Groups and masks are gathered before any graphic is visited, because they apply to the
    // object's own graphics wherever they stand in the component list.
    for (const auto& c : object->components()) {
        if (c->IsDestroying()) continue;
        if (c->Has(Component::CanvasGroupRole)) {
            const auto* group = static_cast<const CanvasGroup*>(c.get());
            if (!group->enabled()) continue;
            // Nested groups multiply: 0.5 inside 0.5 gives 0.25. One group that does not block
            // raycasts is enough to let them through for everything below it.
            state.alpha *= group->alpha;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        } else if (!maskSeen && c->Has(Component::MaskRole)) {
            // Only the first mask counts; if that one is disabled, a later one is not considered.
            maskSeen = true;
            masked = c->enabled();
        }
    }
    const Rect screenRect = state.layout.ScreenRect();
    if (masked) state.clip = Intersect(state.clip, screenRect);
    for (const auto& c : object->components())
        if (!c->IsDestroying())
            if (c->Has(Component::GraphicRole) && c->enabled())
                visit(static_cast<Graphic&>(*c), state, screenRect);
    const auto& children = object->transform().children();
    for (std::size_t i = 0; i < children.size(); ++i) Walk(children[i]->gameObject(), state, false, visit);
}

void WalkCanvas(Canvas& canvas, const Visit& visit) {
    WalkState state;
    state.layout = canvas.RootLayout();
    Walk(canvas.gameObject(), state, true, visit);
}

void WalkAll(const Visit& visit) {
    for (Canvas* canvas : Canvas::RootsInDrawOrder()) WalkCanvas(*canvas, visit);
}
}  // namespace

namespace UIRendering {
void DrawCanvases(SDL_Renderer* renderer) {
    for (Canvas* canvas : Canvas::RootsInDrawOrder()) DrawCanvas(renderer, *canvas);
}

void DrawCanvas(SDL_Renderer* renderer, Canvas& canvas) {
    std::optional<Rect> currentClip;
    bool clipping = false;
    WalkCanvas(canvas, [&](Graphic& g, const WalkState& state, const Rect& screenRect) {
        // The renderer is told only when the clip changes between neighbouring graphics.
        if (state.clip != currentClip || clipping != state.clip.has_value()) {
            Graphics::SetClip(renderer, state.clip);
            currentClip = state.clip;
            clipping = state.clip.has_value();
        }
        if (state.clip && (state.clip->width <= 0 || state.clip->height <= 0)) return;
        UIDrawArgs args;
        args.renderer = renderer;
        args.layout = state.layout;
        args.screenRect = screenRect;
        args.alpha = state.alpha;
        g.Draw(args);
    });
    // The next DrawCanvas starts out assuming that no clip is set, so this one must be taken off.
    Graphics::SetClip(renderer, std::nullopt);
}

std::vector<Graphic*> RaycastAll(Vector2 screenPoint) {
    std::vector<Graphic*> hits;
    WalkAll([&](Graphic& g, const WalkState& state, const Rect& screenRect) {
        if (!g.raycastTarget || !state.blocksRaycasts) return;
        if (state.clip && !state.clip->Contains(screenPoint)) return;
        if (screenRect.Contains(screenPoint)) hits.push_back(&g);
    });
    // The walk collects in drawing order, so a panel and then its button come back as button,
    // panel.
    return {hits.rbegin(), hits.rend()};
}

void ForEachDrawn(const std::function<void(const Drawn&)>& visit) {
    WalkAll([&](Graphic& g, const WalkState& state, const Rect& screenRect) {
        visit({&g, state.layout, screenRect, state.alpha, state.blocksRaycasts, state.clip});
    });
}
}  // namespace UIRendering
