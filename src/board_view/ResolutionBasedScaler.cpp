/*
 * Works out one uniform scale for a pop-up by comparing, on each of the four sides, how far the
 * content reaches from the pivot with how much room there is. Scale puts the object back to size
 * one, measures it with ContentRect, asks FitScale for the factor and applies it. Start does this
 * on request; LateUpdate repeats it when the aspect differs from the one Scale last recorded.
 */
#include "board_view/ResolutionBasedScaler.h"

#include <algorithm>
#include <functional>

#include "framework/SafeAreaTop.h"
#include "platform/device/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

float ResolutionBasedScaler::FitScale(const Rect& content, Vector2 pivot, const Rect& room) {
    float s = defaultScaledSize;
    // Each side of the content moves towards the pivot as it shrinks.
    const auto fit = [&](float reach, float free) {
        // A reach of 500 with 400 free gives 0.8, and the smallest such ratio wins. A side the
        // content does not extend to sets no limit and is kept out of the division; a pivot
        // outside the room gives scale 0.
        if (reach > 1e-3f) s = std::min(s, std::max(0.0f, free) / reach);
    };
    fit(pivot.x - content.x, pivot.x - room.x);
    fit(content.xMax() - pivot.x, room.xMax() - pivot.x);
    fit(pivot.y - content.y, pivot.y - room.y);
    fit(content.yMax() - pivot.y, room.yMax() - pivot.y);
    return s;
}

Rect ResolutionBasedScaler::ContentRect() const {
    const UILayout own = RectTransform::LayoutOf(gameObject());
    Rect bounds = own.CanvasRect();
    std::function<void(const GameObject&, const UILayout&)> walk = [&](const GameObject& o,
                                                                       const UILayout& layout) {
        for (Transform* child : o.transform().children()) {
            const GameObject& c = *child->gameObject();
            const UILayout l = RectTransform::ChildLayout(layout, &c);
            if (c.GetComponent<Graphic>()) {
                const Rect r = l.CanvasRect();
                bounds = Rect::MinMax(std::min(bounds.x, r.x), std::min(bounds.y, r.y),
                                      std::max(bounds.xMax(), r.xMax()), std::max(bounds.yMax(), r.yMax()));
            }
            // A clipped view's own rectangle counts; its pages and rows come and go inside it.
            if (!c.GetComponent<RectMask2D>()) walk(c, l);
        }
    };
    walk(*gameObject(), own);
    return bounds;
}

void ResolutionBasedScaler::Scale() {
    // Recorded before the canvas check, so an object without a canvas stays at size one and is not
    // tried again until the aspect changes.
    _scaledForAspect = Screen::aspect();
    transform().localScale = {1, 1, 1};
    auto* rt = GetComponent<RectTransform>();
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas) return;
    const Vector2 size = canvas->size();
    const float top = size.y - SafeAreaTop::InsetFor(_scaledForAspect);
    const Rect room = Rect::MinMax(margin, margin, size.x - margin, top - margin);
    const UILayout own = RectTransform::LayoutOf(gameObject());
    const Rect r = own.CanvasRect();
    // The point that stays put while scaling, in canvas units: a rectangle from x 100, 400 wide,
    // with pivot 0.5 gives 300.
    const Vector2 pivot{r.x + r.width * rt->pivot.x, r.y + r.height * rt->pivot.y};
    const float s = FitScale(ContentRect(), pivot, room);
    transform().localScale = {s, s, s};
}

void ResolutionBasedScaler::LateUpdate() {
    // Zero means Scale has not run yet, so an object nobody asked to fit is left alone.
    if (_scaledForAspect != 0 && Screen::aspect() != _scaledForAspect) Scale();
}

void ResolutionBasedScaler::Start() {
    if (_initAtStart) Scale();
}
