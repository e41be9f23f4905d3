#pragma once
#include "ui/LayoutBuilder.h"
#include "ui/PopUp.h"

// The offer of a gift for a watched advertisement; the offer then waits before it comes back.
class WatchAdsPopUp : public PopUp, public ILayoutWired {
  public:
    void WatchAds();
    void OnWatchedRewardedAd();
    void OnStoppedWatchingRewardedAd();
    void Wire(LayoutRefs& refs) override;
};
