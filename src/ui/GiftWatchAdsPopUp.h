#pragma once
#include <cstdint>

#include "ui/LayoutBuilder.h"
#include "ui/PopUp.h"
#include "ui/RewardGift.h"

// The gift for a watched advertisement: gold and one booster, drawn anew at every opening.
class GiftWatchAdsPopUp : public PopUp, public ILayoutWired {
  public:
    RewardGift _gift;

    void Init(BaseScene* parentScene) override;
    void OnCollect();
    void Wire(LayoutRefs& refs) override;

  protected:
    void Awake() override;

  private:
    bool _collected = false;
};
