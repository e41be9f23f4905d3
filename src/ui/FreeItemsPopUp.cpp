/*
 * Offers one kind of booster and adds it to the saved wallet after a rewarded advertisement. Wire
 * loads a picture for each booster, Init then chooses the kind and its picture, and WatchAds
 * closes the pop-up and starts the advertisement. Its two callbacks share one flag, so whichever
 * order they arrive in, the booster is granted once.
 */
#include "ui/FreeItemsPopUp.h"

#include <memory>

#include "ads/AdmobController.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/PlayerPrefsManager.h"
#include "progress/Wallet.h"
#include "ui/BaseScene.h"
#include "ui/PopUpButtons.h"
#include "ui/UIDefinition.h"

void FreeItemsPopUp::Wire(LayoutRefs& refs) {
    _freeItemImage = refs.Get<Image>("Panel/Item");
    if (Text* count = refs.Get<Text>("Panel/Item/Count/Text")) {
        // Appended to a string rather than "x" + ...: GCC 12 warns falsely of overlapping copies.
        count->text = std::string("x").append(std::to_string(freeItemTurns));
    }
    for (Booster booster : BoosterRules::All)
        _freeItemSprites[booster] = Sprite::Load(std::string(BoosterRules::Row(booster).rewardPicture));
    BindButton(refs, "Panel/WatchAds", this, &FreeItemsPopUp::WatchAds);
    if (auto* close = refs.Get<NormalButton>("Panel/Close")) {
        Ref<FreeItemsPopUp> self(this);
        close->onClick().AddListener([self] {
            if (self && !self->IsHiding()) self->Close();
        });
    }
}

void FreeItemsPopUp::Init(FreeItemType freeItemType) {
    _freeItemType = freeItemType;
    const std::optional<Booster> booster = BoosterRules::BoosterOf(freeItemType);
    // A kind without a booster hides the picture; a picture that failed to load leaves the
    // previous one in place.
    if (Image* image = _freeItemImage.get()) {
        image->gameObject()->SetActive(booster.has_value());
        if (booster)
            if (const SpritePtr& sprite = _freeItemSprites[*booster]) image->sprite = sprite;
    }
}

void FreeItemsPopUp::WatchAds() {
    // A second tap while the pop-up is closing must not ask for another advertisement.
    if (IsHiding()) return;
    Close();
    AdmobController* ads = AdmobController::Instance();
    if (!RewardedAdReadyOrSaySo()) return;
    // The booster is the player's once the advertisement has run, also if they have left the level
    // by the time it says so, or its reward is reported after its close; and it is given once.
    auto paid = std::make_shared<bool>(false);
    Ref<FreeItemsPopUp> self(this);
    // The kind is copied now, since a later Init may change the field before the reward arrives.
    ads->ShowRewardVideoAd(Callback<>::Bind(this, 0,
                                            [paid, kind = _freeItemType] {
                                                if (*paid) return;
                                                *paid = true;
                                                OnWatchedRewardedAd(kind);
                                            }),
                           Callback<>::Bind(this, 1, [paid, self] {
                               // After a reward the close needs no alert. If the close comes
                               // first, the alert appears, but the flag stays false and a late
                               // reward is still granted.
                               if (*paid) return;
                               if (FreeItemsPopUp* p = self.get()) p->OnStoppedWatchingRewardedAd();
                           }));
}

void FreeItemsPopUp::OnWatchedRewardedAd(FreeItemType freeItemType) {
    // A kind without a booster grants nothing.
    if (const std::optional<Booster> booster = BoosterRules::BoosterOf(freeItemType))
        Wallet::Grant(PlayerPrefsManager::Instance()->SavedData(), *booster, freeItemTurns);
}

void FreeItemsPopUp::OnStoppedWatchingRewardedAd() {
    // The scene may be gone by the time the advertisement ends; then there is nowhere to show the
    // alert.
    if (BaseScene* scene = parentScene.get())
        scene->OpenAlertPopUp(std::string(UIDefinition::AlertTitle),
                              std::string(UIDefinition::NoRewardReceivedDescription));
}
