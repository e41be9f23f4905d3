#pragma once
#include <cstdint>

#include "core/rules/RewardRules.h"
#include "ui/LayoutBuilder.h"
#include "ui/PopUp.h"
#include "ui/RewardGift.h"

// The gift chest that gathered stars fill: gold and a booster, collected once, or twice for a
// watched advertisement. Collecting pays the chest: its stars come off the counter then.
class GiftChestPopUp : public PopUp, public ILayoutWired {
  public:
    RewardGift _gift;
    // The stars one chest takes; the game scene gives the victory pop-up's.
    int _reachFreeChestStarsThreshold = RewardRules::ReachFreeChestStarsThreshold;

    void Init(BaseScene* parentScene) override;
    void OnCollect(int countTimes);
    void CollectX2();
    void Wire(LayoutRefs& refs) override;

  protected:
    void Awake() override;

  private:
    // Counts the openings; a chest opening is paid once.
    uint64_t _opening = 0;
    bool _paid = false;
};
