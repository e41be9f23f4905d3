/*
 * Grants the gift that Init drew a single time per opening, then closes.
 */
#include "ui/GiftWatchAdsPopUp.h"

#include "progress/PlayerPrefsManager.h"
#include "ui/NormalButton.h"

void GiftWatchAdsPopUp::Wire(LayoutRefs& refs) {
    _gift.Wire(refs, RewardRules::WatchAdsGiftReward);
}

void GiftWatchAdsPopUp::Awake() {
    if (NormalButton* collect = _gift._rewardItem.button.get()) {
        Ref<GiftWatchAdsPopUp> self(this);
        collect->onClick().AddListener([self] {
            if (self) self->OnCollect();
        });
    }
}

void GiftWatchAdsPopUp::Init(BaseScene* scene) {
    PopUp::Init(scene);
    _collected = false;
    _gift.Draw();
}

void GiftWatchAdsPopUp::OnCollect() {
    if (_collected || IsHiding() || !gameObject()->activeSelf()) return;
    // Set before granting, so a second press while the pop-up closes stops at the check above; the
    // next Init clears it.
    _collected = true;
    _gift.Grant(PlayerPrefsManager::Instance()->SavedData(), 1);
    _quickClosePopUp = true;
    Close();
}
