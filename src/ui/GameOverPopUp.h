#pragma once
#include <cstdint>

#include "ui/LayoutBuilder.h"
#include "ui/NativeAdSlot.h"
#include "ui/PopUp.h"

class NativeAd;
class Text;

// A lost level: revive for a watched advertisement, restart, or go home; a native advertisement.
class GameOverPopUp : public PopUp, public ILayoutWired {
  public:
    Ref<Text> _levelInfoText;
    NativeAdSlot _nativeAdSlot;

    void Init(BaseScene* parentScene) override;
    void Revive();
    void Restart();
    void GoBackHome();
    void OnWatchedRewardedAd();
    void OnStoppedWatchingRewardedAd() {}
    void OnNativeAdLoaded(NativeAd* ad) { _nativeAdSlot.OnNativeAdLoaded(ad); }
    void OnNativeAdFailedToLoad() { _nativeAdSlot.OnNativeAdFailedToLoad(); }
    void Wire(LayoutRefs& refs) override;

  protected:
    void Awake() override;

  private:
    // Counts the openings, so the reward of an advertisement asked for at one opening never revives
    // another (a reward that arrives after a restart).
    uint64_t _opening = 0;
};
