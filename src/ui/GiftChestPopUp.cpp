/*
 * Pays out a drawn gift at most once per opening, either singly from the gift's own button or
 * doubled after a rewarded advertisement. Init begins a new round, and both routes end in
 * OnCollect, which grants the gift, takes the chest's stars off and closes.
 */
#include "ui/GiftChestPopUp.h"

#include "ads/AdmobController.h"
#include "progress/PlayerPrefsManager.h"
#include "ui/BaseScene.h"
#include "ui/NormalButton.h"
#include "ui/PopUpButtons.h"
#include "ui/UIDefinition.h"

void GiftChestPopUp::Wire(LayoutRefs& refs) {
    _gift.Wire(refs, RewardRules::GiftChestReward);
    BindButton(refs, "Panel/CollectX2", this, &GiftChestPopUp::CollectX2);
}

void GiftChestPopUp::Awake() {
    if (NormalButton* collect = _gift._rewardItem.button.get()) {
        Ref<GiftChestPopUp> self(this);
        collect->onClick().AddListener([self] {
            if (self) self->OnCollect(1);
        });
    }
}

void GiftChestPopUp::Init(BaseScene* scene) {
    PopUp::Init(scene);
    ++_opening;
    _paid = false;
    _gift.Draw();
}

void GiftChestPopUp::OnCollect(int countTimes) {
    // An advertisement may end after the pop-up was collected or closed, so the checks are
    // repeated here and not left to CollectX2.
    if (_paid || IsHiding() || !gameObject()->activeSelf()) return;
    _paid = true;
    SavedData& saved = PlayerPrefsManager::Instance()->SavedData();
    {
        // The gift and the chest's stars it spends are stored together.
        SavedData::Batch reward(saved);
        _gift.Grant(saved, countTimes);
        saved.SetAchievedStarsForChest(
            RewardRules::StarsAfterChest(saved.AchievedStarsForChest(), _reachFreeChestStarsThreshold));
    }
    _quickClosePopUp = true;
    Close();
}

void GiftChestPopUp::CollectX2() {
    if (_paid || IsHiding()) return;
    AdmobController* ads = AdmobController::Instance();
    if (!RewardedAdReadyOrSaySo()) return;
    Ref<GiftChestPopUp> self(this);
    // Copied because Init raises the member: an advertisement asked for in opening 3 that ends
    // during opening 4 finds no match and pays nothing.
    const uint64_t opening = _opening;
    // Closed early: nothing, and the chest stays open to be collected once.
    ads->ShowRewardVideoAd(Callback<>::Bind(this, 0,
                                            [self, opening] {
                                                if (GiftChestPopUp* p = self.get();
                                                    p && p->_opening == opening)
                                                    p->OnCollect(2);
                                            }),
                           {});
}
