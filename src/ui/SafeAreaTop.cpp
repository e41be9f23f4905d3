/*
 * Lowers its rectangle by the inset for the screen's aspect, measured from the position it woke
 * with, so repeated resizes do not add up.
 */
#include "ui/SafeAreaTop.h"

#include "platform/device/Screen.h"
#include "platform/ui/RectTransform.h"

void SafeAreaTop::Awake() {
    if (auto* rt = GetComponent<RectTransform>()) _basePosition = rt->anchoredPosition;
    LateUpdate();
}

void SafeAreaTop::LateUpdate() {
    const float inset = InsetFor(Screen::aspect());
    auto* rt = GetComponent<RectTransform>();
    if (!rt || inset == _applied) return;
    _applied = inset;
    rt->anchoredPosition = {_basePosition.x, _basePosition.y - inset};
}
