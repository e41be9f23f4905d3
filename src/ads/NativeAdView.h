#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class NativeAd;

// Draws a native advertisement inside its own rectangle, laid out for PreferredSize (scale the
// object for another size): the ad-choices mark, the "Ad" mark, icon, headline, advertiser and
// rating, the main image and the call to action. A pop-up that hosts one hands it the advertisement
// that came with NativeAdLoaded.
class NativeAdView : public Component {
  public:
    static constexpr Vector2 PreferredSize{860, 800};

    void Show(const NativeAd* ad);
    void Clear();
    // For a host that lets the view hear the event itself.
    void OnNativeAdLoaded(NativeAd* ad) { Show(ad); }
    bool showing() const { return _showing; }
    // Five stars, full ones for the rating rounded to the nearest whole.
    static std::string RatingStars(double rating);

  private:
    bool _showing = false;
};
