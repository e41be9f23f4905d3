/*
 * Scales the footer's vertical position once, in Start, by how the real screen's shape compares
 * with the design shape; x is untouched.
 */
#include "ads/FooterAlignBannerAds.h"

#include "platform/device/Screen.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

void FooterAlignBannerAds::Awake() {
    if (!_rectTransform) _rectTransform = GetComponent<RectTransform>();
}

void FooterAlignBannerAds::Start() {
    if (!_rectTransform || Screen::height <= 0) return;
    const float aspect = static_cast<float>(Screen::width) / static_cast<float>(Screen::height);
    // With the default ratio, a 1080 by 1920 screen has aspect 0.5625, so y = 100 becomes 100 *
    // (0.5625 / 0.45) = 125.
    _standardAnchorPositionY = _rectTransform->anchoredPosition.y * (aspect / targetAspectRatio);
    _rectTransform->anchoredPosition = {_rectTransform->anchoredPosition.x, _standardAnchorPositionY};
}
