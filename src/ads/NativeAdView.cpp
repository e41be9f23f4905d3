/*
 * Lays out one native advertisement as a fixed-size card of images and texts. Show removes the
 * previous card, builds a new one from the advertisement's texts and picture paths, then marks the
 * view as showing and reports it to the ad controller. Pictures that cannot be loaded become plain
 * panels, so the layout holds with any of them missing. Every part has touches turned off, and no
 * tap handler is added here.
 */
#include "ads/NativeAdView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ads/AdNetwork.h"
#include "ads/AdmobController.h"
#include "framework/UIExtension.h"
#include "platform/engine/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

const Color kCard = Color::FromBytes(255, 250, 235);
const Color kInk = Color::FromBytes(40, 52, 58);
const Color kMuted = Color::FromBytes(110, 120, 124);
const Color kGold = Color::FromBytes(240, 170, 30);

constexpr auto Element = Extension::CreateRect;

Image* Panel(RectTransform* rt, Color color, int radius) {
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->sprite = Sprite::Panel(radius);
    image->type = Image::Type::Sliced;
    image->color = color;
    image->raycastTarget = false;
    return image;
}

// The picture, or a plain rounded panel when it cannot be read.
void Picture(RectTransform* rt, const std::string& path, Color standIn, int radius) {
    std::string error;
    SpritePtr sprite = path.empty() ? nullptr : Sprite::Load(path, 100, &error);
    if (!sprite) {
        Panel(rt, standIn, radius);
        return;
    }
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->sprite = sprite;
    image->preserveAspect = true;
    image->raycastTarget = false;
}

Text* Label(RectTransform* rt, const std::string& text, int size, bool bold, Color color,
            TextAnchor alignment = TextAnchor::MiddleLeft) {
    auto* label = rt->gameObject()->AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->bold = bold;
    label->color = color;
    label->alignment = alignment;
    label->raycastTarget = false;
    label->bestFit = true;
    // Integer division gives the floor for shrinking: 44 may go down to 29, and 32 down to 21.
    label->bestFitMinSize = size * 2 / 3;
    return label;
}

}  // namespace

std::string NativeAdView::RatingStars(double rating) {
    // Clamping first keeps the count within 0 to 5. Halves round up, so 4.5 gives five full stars
    // and 4.4 gives four.
    const int full = static_cast<int>(std::lround(std::clamp(rating, 0.0, 5.0)));
    std::string stars;
    for (int i = 0; i < 5; ++i) stars += i < full ? "\u2605" : "\u2606";
    return stars;
}

void NativeAdView::Clear() {
    for (Transform* child : transform().children()) GameObject::Destroy(child->gameObject());
    _showing = false;
}

void NativeAdView::Show(const NativeAd* ad) {
    Clear();
    // A null advertisement leaves the view empty, with showing() false.
    if (!ad) return;
    GameObject* o = GameObject::Create("NativeAd", gameObject());
    auto* rt = o->AddComponent<RectTransform>();
    rt->sizeDelta = PreferredSize;
    Panel(rt, kCard, 36);

    Picture(Element("AdChoices", o, {1, 1}, {1, 1}, {-16, -16}, {48, 48}), ad->adChoicesIconPath,
            Color::FromBytes(90, 170, 220), 24);
    // The right inset of 76 is the ad-choices mark's 16 + 48 plus a gap of 12, so the two marks
    // sit side by side.
    RectTransform* badge = Element("AdBadge", o, {1, 1}, {1, 1}, {-76, -18}, {70, 44});
    Panel(badge, Color::FromBytes(255, 205, 70), 10);
    Label(Element("Text", badge->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {70, 44}), "Ad", 28, true,
          kInk, TextAnchor::MiddleCenter);

    Picture(Element("Icon", o, {0, 1}, {0, 1}, {30, -30}, {160, 160}), ad->iconPath,
            Color::FromBytes(60, 140, 150), 28);
    Label(Element("Headline", o, {0, 1}, {0, 1}, {214, -40}, {470, 64}), ad->headline, 44, true, kInk);
    Label(Element("Advertiser", o, {0, 1}, {0, 1}, {214, -108}, {540, 44}), ad->advertiser, 32, false,
          kMuted);
    // A rating of 0 or less is treated as none, and its row is left out.
    if (ad->starRating > 0) {
        char number[16];
        // The number keeps one decimal while the stars are whole: 4.46 shows four full stars
        // beside 4.5.
        std::snprintf(number, sizeof number, "%.1f", ad->starRating);
        Label(Element("Rating", o, {0, 1}, {0, 1}, {214, -150}, {540, 44}),
              RatingStars(ad->starRating) + "  " + number, 34, true, kGold);
    }

    // The image ends 632 down and the button starts at 800 - 30 - 112 = 658, leaving 26 between
    // them.
    Picture(Element("Image", o, {0.5f, 1}, {0.5f, 1}, {0, -212}, {800, 420}), ad->imagePath,
            Color::FromBytes(60, 140, 150), 24);

    RectTransform* action = Element("CallToAction", o, {0.5f, 0}, {0.5f, 0}, {0, 30}, {560, 112});
    std::string error;
    if (SpritePtr button = Sprite::Load("sprites/ui/ButtonNormal.png", 100, &error)) {
        auto* image = action->gameObject()->AddComponent<Image>();
        image->sprite = button;
        image->raycastTarget = false;
    } else {
        Panel(action, Color::FromBytes(92, 184, 72), 56);
    }
    Label(Element("Text", action->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 4}, {520, 100}),
          ad->callToAction, 46, true, Color::FromBytes(255, 250, 235), TextAnchor::MiddleCenter);

    _showing = true;
    // Reported after the card is built; with no controller the advertisement is still shown.
    if (AdmobController* ads = AdmobController::Existing()) ads->ReportNativeAdShown();
}
