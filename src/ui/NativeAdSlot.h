#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"

class Image;
class LayoutRefs;
class NativeAd;
class Text;

// The native advertisement slot of the result pop-ups: each asset the advertisement has is shown
// in its place, the rating as stars, and the whole slot hidden until one has loaded or when one
// failed to load.
struct NativeAdSlot {
    Ref<GameObject> _nativeAdsElementsContainer;
    Ref<Image> _adChoicesIcon;
    Ref<Image> _appIcon;
    Ref<Text> _appHeadlineText;
    // Stars, each with an empty (first) and a filled (second) child.
    Ref<GameObject> _starsPanel;
    Ref<Text> _advertiserText;
    Ref<Image> _bigImage;
    Ref<Text> _callToActionText;
    // What the call to action of the advertisement on show does.
    std::shared_ptr<std::function<void()>> _open = std::make_shared<std::function<void()>>();

    // The slot's parts below path ("Panel/NativeAd").
    void Wire(LayoutRefs& refs, const std::string& path);
    void OnNativeAdLoaded(const NativeAd* ad);
    void OnNativeAdFailedToLoad();

    // How many of count stars show filled for the rating: its whole part, or every star for an
    // advertisement without a rating.
    static int FilledStars(double rating, int count);
};
