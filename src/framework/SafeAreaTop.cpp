/*
 * Shifts its object down by the top inset, measured from the position held at Awake so that
 * repeated shifts do not add up.
 */
#include "framework/SafeAreaTop.h"

#include <cmath>

#include "platform/device/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {
// Screen pixels per canvas unit of the canvas the bar is drawn on.
float PixelsPerUnit(const GameObject& o) {
    // Climbs past nested canvases to the root one, whose scale counts; with none found, a pixel is
    // one unit.
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (const Canvas* canvas = t->gameObject()->GetComponent<Canvas>(); canvas && canvas->isRootCanvas())
            return canvas->scaleFactor();
    return 1;
}
}  // namespace

void SafeAreaTop::Awake() {
    if (auto* rt = GetComponent<RectTransform>()) _basePosition = rt->anchoredPosition;
    LateUpdate();
}

void SafeAreaTop::LateUpdate() {
    const float inset = InsetFor(Screen::aspect(), Screen::safeInsetTop, PixelsPerUnit(*gameObject()));
    auto* rt = GetComponent<RectTransform>();
    // Changes under 0.01 are ignored, so the position is not rewritten every frame.
    if (!rt || std::abs(inset - _applied) < 0.01f) return;
    _applied = inset;
    rt->anchoredPosition = {_basePosition.x, _basePosition.y - inset};
}
