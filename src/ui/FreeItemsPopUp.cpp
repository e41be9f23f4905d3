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
    const char* pictures[3] = {"sprites/ui/RewardRewind.png", "sprites/ui/RewardHint.png",
                               "sprites/ui/RewardReload.png"};
    for (std::size_t i = 0; i < 3; ++i) _freeItemSprites[i] = Sprite::Load(pictures[i]);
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
    const auto index = static_cast<std::size_t>(freeItemType);
    if (Image* image = _freeItemImage.get()) {
        image->gameObject()->SetActive(index < _freeItemSprites.size());
        if (index < _freeItemSprites.size() && _freeItemSprites[index])
            image->sprite = _freeItemSprites[index];
    }
}

void FreeItemsPopUp::WatchAds() {
    if (IsHiding()) return;
    Close();
    AdmobController* ads = AdmobController::Instance();
    if (!RewardedAdReadyOrSaySo()) return;
    // The booster is the player's once the advertisement has run, also if they have left the level
    // by the time it says so, or its reward is reported after its close; and it is given once.
    auto paid = std::make_shared<bool>(false);
    Ref<FreeItemsPopUp> self(this);
    ads->ShowRewardVideoAd(Callback<>::Bind(this, 0,
                                            [paid, kind = _freeItemType] {
                                                if (*paid) return;
                                                *paid = true;
                                                OnWatchedRewardedAd(kind);
                                            }),
                           Callback<>::Bind(this, 1, [paid, self] {
                               if (*paid) return;
                               if (FreeItemsPopUp* p = self.get()) p->OnStoppedWatchingRewardedAd();
                           }));
}

void FreeItemsPopUp::OnWatchedRewardedAd(FreeItemType freeItemType) {
    SavedData& saved = PlayerPrefsManager::Instance()->SavedData();
    switch (freeItemType) {
        case FreeItemType::RewindItem:
            Wallet::Grant(saved, Booster::Rewind, freeItemTurns);
            break;
        case FreeItemType::HintItem:
            Wallet::Grant(saved, Booster::Hint, freeItemTurns);
            break;
        case FreeItemType::ReloadItem:
            Wallet::Grant(saved, Booster::Reload, freeItemTurns);
            break;
        case FreeItemType::None:
            break;
    }
}

void FreeItemsPopUp::OnStoppedWatchingRewardedAd() {
    if (BaseScene* scene = parentScene.get())
        scene->OpenAlertPopUp(std::string(UIDefinition::AlertTitle),
                              std::string(UIDefinition::NoRewardReceivedDescription));
}
