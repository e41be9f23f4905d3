/*
 * Fills the slot's layout parts from a loaded advertisement, or hides the whole slot when loading
 * failed. Wire has to run first, since it finds the parts and attaches the click listener; after
 * that OnNativeAdLoaded can run again for a further advertisement. The listener and the slot share
 * the function behind _open, so storing a new one there changes what the button does without
 * touching the listener.
 */
#include "ui/NativeAdSlot.h"

#include <algorithm>
#include <cmath>

#include "ads/AdNetwork.h"
#include "ads/AdmobController.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/LayoutBuilder.h"
#include "ui/NormalButton.h"

namespace {
// An asset the advertisement has shows in its place; one it lacks leaves its place empty, so nothing
// of an earlier advertisement stays beside this one.
void ShowPicture(Image* image, const std::string& path) {
    if (!image) return;
    SpritePtr sprite = path.empty() ? nullptr : Sprite::Load(path);
    if (sprite) image->sprite = sprite;
    // When Load gives no sprite the place is hidden as for an empty path; the earlier sprite stays
    // assigned but out of sight.
    image->gameObject()->SetActive(sprite != nullptr);
}

void ShowText(Text* label, const std::string& text) {
    if (!label) return;
    label->text = text;
    label->gameObject()->SetActive(!text.empty());
}
}  // namespace

void NativeAdSlot::Wire(LayoutRefs& refs, const std::string& path) {
    const std::string at = path + "/";
    _nativeAdsElementsContainer = refs.Object(path);
    _adChoicesIcon = refs.Get<Image>(at + "AdChoices");
    _appIcon = refs.Get<Image>(at + "Icon");
    _appHeadlineText = refs.Get<Text>(at + "Headline");
    _starsPanel = refs.Object(at + "Stars");
    _advertiserText = refs.Get<Text>(at + "Advertiser");
    _bigImage = refs.Get<Image>(at + "BigImage");
    _callToActionText = refs.Get<Text>(at + "CallToAction/Label");
    // The listener holds the shared function and not the slot itself, so it does not depend on the
    // slot staying at the same address.
    if (auto* button = refs.Get<NormalButton>(at + "CallToAction"))
        button->onClick().AddListener([open = _open] {
            if (*open) (*open)();
        });
}

int NativeAdSlot::FilledStars(double rating, int count) {
    // Our advertisements carry 0 for "no rating".
    if (!(rating > 0)) return count;
    // Of 5 stars, a rating of 4.7 fills 4, 0.5 fills none and 7 fills 5. NaN fails the comparison
    // above and counts as unrated, so it never reaches the cast.
    return std::clamp(static_cast<int>(std::floor(rating)), 0, count);
}

void NativeAdSlot::OnNativeAdLoaded(const NativeAd* ad) {
    if (!ad) return;
    ShowPicture(_adChoicesIcon.get(), ad->adChoicesIconPath);
    ShowPicture(_appIcon.get(), ad->iconPath);
    ShowText(_appHeadlineText.get(), ad->headline);
    if (GameObject* stars = _starsPanel.get()) {
        const auto children = stars->transform().children();
        const int filled = FilledStars(ad->starRating, static_cast<int>(children.size()));
        for (std::size_t i = 0; i < children.size(); ++i) {
            Transform& star = *children[i];
            const bool on = static_cast<int>(i) < filled;
            // Both children are set each time, so a star filled for an earlier advertisement is
            // emptied again when this rating is lower.
            if (star.childCount() > 0) star.GetChild(0)->gameObject()->SetActive(!on);
            if (star.childCount() > 1) star.GetChild(1)->gameObject()->SetActive(on);
        }
    }
    ShowText(_advertiserText.get(), ad->advertiser);
    ShowPicture(_bigImage.get(), ad->imagePath);
    ShowText(_callToActionText.get(), ad->callToAction);
    *_open = ad->open;
    // The label sits on its button's picture, which goes with it.
    if (Text* action = _callToActionText.get())
        if (Transform* button = action->transform().parent())
            button->gameObject()->SetActive(!ad->callToAction.empty());
    if (GameObject* container = _nativeAdsElementsContainer.get()) {
        // Comes before the activeInHierarchy test, which a container still switched off would
        // fail, leaving a visible advertisement uncounted.
        container->SetActive(true);
        // Counted where the player can see it: a closed pop-up's slot is filled for its next opening.
        if (container->activeInHierarchy())
            if (AdmobController* ads = AdmobController::Existing()) ads->ReportNativeAdShown();
    }
}

void NativeAdSlot::OnNativeAdFailedToLoad() {
    if (GameObject* container = _nativeAdsElementsContainer.get()) container->SetActive(false);
}
