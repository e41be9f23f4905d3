/*
 * Shows a lost level and carries out the player's choice. Each opening runs Init, which numbers
 * it, writes the level and asks for a native advertisement. Revive waits for a rewarded
 * advertisement and Restart acts at once; both close the pop-up before raising an event for the
 * board to answer. Going home loads another scene instead.
 */
#include "ui/GameOverPopUp.h"

#include "ads/AdmobController.h"
#include "framework/EventManager.h"
#include "platform/ui/Text.h"
#include "progress/PlayerPrefsManager.h"
#include "ui/BaseScene.h"
#include "ui/LoadingSceneManager.h"
#include "ui/PopUpButtons.h"
#include "ui/UIDefinition.h"

void GameOverPopUp::Wire(LayoutRefs& refs) {
    _levelInfoText = refs.Get<Text>("Panel/LevelInfo");
    _nativeAdSlot.Wire(refs, "Panel/NativeAd");
    BindButton(refs, "Panel/Revive", this, &GameOverPopUp::Revive);
    BindButton(refs, "Panel/Restart", this, &GameOverPopUp::Restart);
    BindButton(refs, "Panel/GoBackHome", this, &GameOverPopUp::GoBackHome);
}

void GameOverPopUp::Awake() {
    EventManager::AddListener<GameEventType::NativeAdLoaded>(this, &GameOverPopUp::OnNativeAdLoaded);
    EventManager::AddListener<GameEventType::NativeAdFailedToLoad>(this,
                                                                   &GameOverPopUp::OnNativeAdFailedToLoad);
}

void GameOverPopUp::Init(BaseScene* scene) {
    PopUp::Init(scene);
    // Suppose opening 1 asks for an advertisement and the level is then restarted and lost again:
    // the count is now 2, so a late reward carrying 1 is ignored.
    ++_opening;
    const SavedData& saved = PlayerPrefsManager::Instance()->SavedData();
    if (Text* info = _levelInfoText.get())
        info->text = std::to_string(saved.CurrentMapID()) + " - " + std::to_string(saved.CurrentLevelID());
    AdmobController::Instance()->RequestNativeAd();
}

void GameOverPopUp::Revive() {
    if (IsHiding()) return;
    AdmobController* ads = AdmobController::Instance();
    if (!RewardedAdReadyOrSaySo()) return;
    Ref<GameOverPopUp> self(this);
    // Copied into the callback, because the field itself moves on with the next opening.
    const uint64_t opening = _opening;
    ads->ShowRewardVideoAd(Callback<>::Bind(this, 0,
                                            [self, opening] {
                                                // Only the opening that asked, and only while it is still
                                                // open: never a second revive.
                                                if (GameOverPopUp* p = self.get();
                                                    p && p->_opening == opening && !p->IsHiding() &&
                                                    p->gameObject()->activeSelf())
                                                    p->OnWatchedRewardedAd();
                                            }),
                           Callback<>::Bind(this, 1, [self] {
                               if (GameOverPopUp* p = self.get()) p->OnStoppedWatchingRewardedAd();
                           }));
}

// The batch is a local object, so it stays open across both the close and the event, until the
// function returns.
void GameOverPopUp::OnWatchedRewardedAd() {
    // Whatever the revive changes in the record is stored as one.
    SavedData::Batch revive(PlayerPrefsManager::Instance()->SavedData());
    // Must be set before Close, which is the call it is meant for.
    _quickClosePopUp = true;
    Close();
    EventManager::Invoke<GameEventType::ReviveLevel>();
}

void GameOverPopUp::Restart() {
    if (IsHiding()) return;
    _quickClosePopUp = true;
    Close();
    EventManager::Invoke<GameEventType::RestartLevel>();
    // The level is restarted first and the advertisement comes after, when the count says one is
    // due.
    if (AdmobController::Instance()->CountTowardInterstitial(InterstitialMoment::GameOverRestarted))
        ShowAds();
}

void GameOverPopUp::GoBackHome() {
    // A tap during closing is ignored, so a restart already chosen is not followed by a change of
    // scene.
    if (IsHiding()) return;
    LoadingSceneManager::LoadScene("HomeScene");
}
