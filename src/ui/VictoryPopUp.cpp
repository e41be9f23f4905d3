/*
 * Shows a won level, pays its gold and opens the gift chest when enough stars are gathered. Wire
 * collects the parts and remembers the layout's texts, Awake sets the watcher and the
 * advertisement listeners, Init(BaseScene*) requests the advertisement, and Init(int) fills in the
 * result. The chest bar is always computed from the saved record, so ShowChestProgress can be
 * called at any moment. GoNextLevel and GoBackHome are the two ways out.
 */
#include "ui/VictoryPopUp.h"

#include "ads/AdmobController.h"
#include "framework/EventManager.h"
#include "platform/engine/Random.h"
#include "platform/engine/Tween.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/GameManager.h"
#include "progress/PlayerPrefsManager.h"
#include "progress/Wallet.h"
#include "ui/BaseScene.h"
#include "ui/GameScene.h"
#include "ui/LoadingSceneManager.h"
#include "ui/PopUpButtons.h"

namespace {
SavedData& Saved() {
    return PlayerPrefsManager::Instance()->SavedData();
}
}  // namespace

void VictoryPopUp::Wire(LayoutRefs& refs) {
    _reachFreeChestStarsThreshold = refs.Int("reachFreeChestStarsThreshold", _reachFreeChestStarsThreshold);
    // A threshold below 1 is reported and replaced by the rule's own, so it never reaches the
    // chest computation.
    if (_reachFreeChestStarsThreshold < 1) {
        refs.Fail("", "setting \"reachFreeChestStarsThreshold\" needs to be 1 or more;");
        _reachFreeChestStarsThreshold = RewardRules::ReachFreeChestStarsThreshold;
    }
    _titleText = refs.Get<Text>("Panel/Title");
    _goldText = refs.Get<Text>("Panel/Gold/Text");
    _achievedStarsForChestSlider = refs.Get<Image>("Panel/Chest/Bar/Fill");
    _achievedStarsForChestText = refs.Get<Text>("Panel/Chest/Bar/Label");
    for (std::size_t i = 0; i < _starPanels.size(); ++i) {
        GameObject* panel = refs.Object("Panel/Stars/Star" + std::to_string(i));
        // Init reads children 0 and 1 of a panel without checking. A panel with fewer is left null
        // here, and Init skips it.
        if (panel && panel->transform().childCount() < 2) {
            refs.Fail("Panel/Stars/Star" + std::to_string(i), "needs an empty and an earned star");
            continue;
        }
        _starPanels[i] = panel;
    }
    _nativeAdSlot.Wire(refs, "Panel/NativeAd");
    _nextLevelText = refs.Get<Text>("Panel/GoNextLevel/Label");
    // Kept because Init overwrites both texts after the last level and needs the layout's wording
    // to put back.
    if (Text* t = _titleText.get()) _title = t->text;
    if (Text* t = _nextLevelText.get()) _nextLevel = t->text;
    BindButton(refs, "Panel/GoNextLevel", this, &VictoryPopUp::GoNextLevel);
    BindButton(refs, "Panel/GoBackHome", this, &VictoryPopUp::GoBackHome);
}

void VictoryPopUp::Awake() {
    Ref<VictoryPopUp> self(this);
    // Redraws the bar whenever the stored count changes, such as when the chest is collected while
    // this pop-up is still open beneath it.
    World::Current().watchers().Observe<int>(
        this, [] { return Saved().AchievedStarsForChest(); },
        [self](const int&) {
            if (self) self->ShowChestProgress();
        });
    EventManager::AddListener<GameEventType::NativeAdLoaded>(this, &VictoryPopUp::OnNativeAdLoaded);
    EventManager::AddListener<GameEventType::NativeAdFailedToLoad>(this,
                                                                   &VictoryPopUp::OnNativeAdFailedToLoad);
}

void VictoryPopUp::Init(BaseScene* scene) {
    PopUp::Init(scene);
    // The answer comes later, through the two listeners added in Awake.
    AdmobController::Instance()->RequestNativeAd();
}

// Pays the gold as well as showing it, so each call pays again: it must be called once per win.
// This win's stars are not added to the record here; the chest count is taken as it stands.
void VictoryPopUp::Init(int achievedStars) {
    for (std::size_t k = 0; k < _starPanels.size(); ++k)
        if (GameObject* panel = _starPanels[k].get()) {
            // With 2 stars, panels 0 and 1 show the earned star and panel 2 the empty one.
            const bool earned = static_cast<int>(k) < achievedStars;
            panel->transform().GetChild(0)->gameObject()->SetActive(!earned);
            panel->transform().GetChild(1)->gameObject()->SetActive(earned);
        }

    const RewardRules::GoldRange range = RewardRules::VictoryGold(achievedStars);
    // Random::Range leaves out its upper bound, hence the + 1: a range of 3 to 5 is drawn as
    // Range(3, 6). A range of one amount needs no draw.
    _paidGold = range.maxInclusive > range.min ? Random::Range(range.min, range.maxInclusive + 1) : range.min;
    if (Text* gold = _goldText.get()) gold->text = std::to_string(_paidGold);
    Wallet::GrantGold(Saved(), _paidGold);

    // The chest's stars come off when it is paid, not here: a chest left unopened (the player went
    // home at once, the game was closed) is still owed at the next win.
    const RewardRules::ChestProgress chest =
        RewardRules::ChestProgressFor(Saved().AchievedStarsForChest(), _reachFreeChestStarsThreshold);
    // Drawn right away, without waiting for the watcher, which reports only when it next runs.
    ShowChestProgress();
    if (chest.opens) {
        Ref<VictoryPopUp> self(this);
        Tweens::DelayedCall(
            OpenGiftChestDelayTime,
            [self] {
                // Not over a victory already left for the next level: the chest waits for the next win.
                if (self && !self->IsHiding() && self->gameObject()->activeSelf()) self->OpenGiftChestPopUp();
            },
            this)
            ->SetUpdate(true);
    }

    // The last level of the last map: the game says so, and the button starts the journey again.
    const bool everything = GameManager::Instance()->FinishedEveryLevel();
    // Both texts are set in either case, so a pop-up that has shown the closing texts returns to
    // the layout's on a later win.
    if (Text* title = _titleText.get()) title->text = everything ? AllLevelsDoneTitle : _title;
    if (Text* next = _nextLevelText.get()) next->text = everything ? "Play Again" : _nextLevel;
}

void VictoryPopUp::ShowChestProgress() {
    const RewardRules::ChestProgress chest =
        RewardRules::ChestProgressFor(Saved().AchievedStarsForChest(), _reachFreeChestStarsThreshold);
    if (Image* fill = _achievedStarsForChestSlider.get()) fill->fillAmount = chest.fill;
    if (Text* label = _achievedStarsForChestText.get()) label->text = chest.label;
}

void VictoryPopUp::GoNextLevel() {
    // A second press while the pop-up is closing would otherwise raise PlayNextLevel twice and
    // count twice toward the interstitial.
    if (IsHiding()) return;
    // Set before Close, so that it already holds for this close.
    _quickClosePopUp = true;
    Close();
    EventManager::Invoke<GameEventType::PlayNextLevel>();
    // The call counts this choice as well as answering, so it has to be made on every press and
    // not only when an advertisement is wanted.
    if (AdmobController::Instance()->CountTowardInterstitial(InterstitialMoment::NextLevelChosen)) ShowAds();
}

void VictoryPopUp::GoBackHome() {
    if (IsHiding()) return;
    // The pop-up is not closed first, since the whole scene is being left.
    LoadingSceneManager::LoadScene("HomeScene");
}

void VictoryPopUp::OpenGiftChestPopUp() {
    // Does nothing when the parent scene is gone or is not a GameScene.
    if (auto* scene = dynamic_cast<GameScene*>(parentScene.get())) scene->OpenGiftChestPopUp();
}

void VictoryPopUp::OnNativeAdLoaded(NativeAd* ad) {
    _nativeAdSlot.OnNativeAdLoaded(ad);
}

void VictoryPopUp::OnNativeAdFailedToLoad() {
    _nativeAdSlot.OnNativeAdFailedToLoad();
}
