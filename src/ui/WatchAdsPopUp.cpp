/*
 * Offers a gift for watching a rewarded advertisement. WatchAds closes the pop-up, starts the
 * advertisement and waits for one of two callbacks, reward or close. Either one leads, after a
 * short delay, to the next pop-up on the parent scene: the gift, or an alert that there was no
 * reward.
 */
#include "ui/WatchAdsPopUp.h"

#include <memory>

#include "ads/AdmobController.h"
#include "framework/EventManager.h"
#include "platform/engine/Tween.h"
#include "ui/GameScene.h"
#include "ui/PopUpButtons.h"
#include "ui/UIDefinition.h"

void WatchAdsPopUp::Wire(LayoutRefs& refs) {
    BindButton(refs, "Panel/WatchAds", this, &WatchAdsPopUp::WatchAds);
    if (auto* close = refs.Get<NormalButton>("Panel/Close")) {
        Ref<WatchAdsPopUp> self(this);
        close->onClick().AddListener([self] {
            if (self && !self->IsHiding()) self->Close();
        });
    }
}

void WatchAdsPopUp::WatchAds() {
    if (IsHiding()) return;
    _quickClosePopUp = true;
    Close();
    AdmobController* ads = AdmobController::Instance();
    // The pop-up is closed by now either way; without an advertisement the event below is not
    // raised.
    if (!RewardedAdReadyOrSaySo()) return;
    EventManager::Invoke<GameEventType::StartWatchingRewardedAds>();
    // The gift comes once, also when the advertisement's reward is reported after its close.
    auto paid = std::make_shared<bool>(false);
    // Both callbacks share the flag. Reward then close: the first sets it and the second returns
    // at once.
    Ref<WatchAdsPopUp> self(this);
    ads->ShowRewardVideoAd(Callback<>::Bind(this, 0,
                                            [paid, self] {
                                                if (*paid) return;
                                                *paid = true;
                                                if (WatchAdsPopUp* p = self.get()) p->OnWatchedRewardedAd();
                                            }),
                           Callback<>::Bind(this, 1, [paid, self] {
                               // The flag is read but not set here, so a close that comes first
                               // does not block a reward reported after it.
                               if (*paid) return;
                               if (WatchAdsPopUp* p = self.get()) p->OnStoppedWatchingRewardedAd();
                           }));
}

// The delayed call holds the scene and not this pop-up, which is already closing. The scene is
// checked again when the delay ends, and the gift opens only in a GameScene.
void WatchAdsPopUp::OnWatchedRewardedAd() {
    Ref<BaseScene> scene = parentScene;
    Tweens::DelayedCall(
        UIDefinition::HidePopUpDelayTime,
        [scene] {
            if (auto* game = dynamic_cast<GameScene*>(scene.get())) game->OpenGiftWatchAdsPopUp();
        },
        parentScene.get())
        ->SetUpdate(true);
}

// No cast is needed here, as OpenAlertPopUp belongs to BaseScene.
void WatchAdsPopUp::OnStoppedWatchingRewardedAd() {
    Ref<BaseScene> scene = parentScene;
    Tweens::DelayedCall(
        UIDefinition::HidePopUpDelayTime,
        [scene] {
            if (BaseScene* s = scene.get())
                s->OpenAlertPopUp(std::string(UIDefinition::AlertTitle),
                                  std::string(UIDefinition::NoRewardReceivedDescription));
        },
        parentScene.get())
        ->SetUpdate(true);
}
