/*
 * Runs the screen around the board: title, gold, booster buttons, banners, the wait between
 * offered advertisements, and the pop-ups of a level. Wire finds the objects, Awake subscribes to
 * events and watches the saved counts, and OnInitLevel resets the screen for each level. After
 * that, events drive it: a win or a loss opens its result, and a watched advertisement starts the
 * wait that Update counts down. Using a booster raises an event and leaves the wallet as it is;
 * SpendBooster is the separate step that takes one away.
 */
#include "ui/GameScene.h"

#include <cmath>
#include <cstdio>

#include "ads/AdmobController.h"
#include "board_view/GameplayDefinition.h"
#include "board_view/GameplayManager.h"
#include "framework/BoosterEvents.h"
#include "framework/EventManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "platform/engine/World.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "progress/GameManager.h"
#include "progress/PlayerPrefsManager.h"
#include "progress/Wallet.h"
#include "ui/BoosterLook.h"
#include "ui/FreeItemsPopUp.h"
#include "ui/GameOverPopUp.h"
#include "ui/GiftChestPopUp.h"
#include "ui/GiftWatchAdsPopUp.h"
#include "ui/NormalButton.h"
#include "ui/PausePopUp.h"
#include "ui/RecordNotice.h"
#include "ui/VictoryPopUp.h"
#include "ui/WatchAdsPopUp.h"

namespace {
// Fetched afresh at each use, so no reference to the record is kept here.
SavedData& Saved() {
    return PlayerPrefsManager::Instance()->SavedData();
}

// Runs again at every level start, so the old listeners go first; otherwise a button usable in two
// levels running would hold two listeners and one tap would use the booster twice. A locked button
// is left without any listener as well as disabled.
void SetLook(NormalButton* button, bool usable, Booster booster, GameScene* scene) {
    if (!button) return;
    button->onClick().RemoveAllListeners();
    if (usable) {
        // The listener holds a Ref, so a tap that comes after the scene is gone does nothing.
        Ref<GameScene> self(scene);
        button->onClick().AddListener([self, booster] {
            if (self) self->UseBooster(booster);
        });
        button->Enable();
    } else {
        button->Disable();
    }
    BoosterLook::Show(button->gameObject(), usable ? "Usable" : "Locked", {"Usable", "Locked"});
    // A locked booster shows no count: there is nothing to count yet.
    if (Transform* count = button->transform().Find("Count")) count->gameObject()->SetActive(usable);
}

// Ties a label to a saved value, so code that changes gold or boosters need not know about the
// screen. The label is tested at each change because it may be missing from the layout or already
// destroyed; plus chooses the booster count's wording over the bare number.
void Watch(GameScene* owner, std::function<int()> get, Ref<Text> label, bool plus) {
    World::Current().watchers().Observe<int>(owner, std::move(get), [label, plus](const int& v) {
        if (label) label->text = plus ? GameScene::TurnsText(v) : std::to_string(v);
    });
}
}  // namespace

void GameScene::Wire(LayoutRefs& refs) {
    _levelTitleText = refs.Get<Text>("TopBar/LevelTitle");
    _goldText = refs.Get<Text>("TopBar/Gold/Text");
    _messageText = refs.Get<Text>("Message");
    for (Booster booster : BoosterRules::All) {
        // The button and its count are found from the same name in the booster's row, so that name
        // must match the object in the layout.
        const std::string button = "HelpButtons/" + std::string(BoosterRules::Row(booster).buttonName);
        _helpButtons[booster] = refs.Get<NormalButton>(button);
        _turnsTexts[booster] = refs.Get<Text>(button + "/Count/Text");
    }
    _adsIcon = refs.Object("TopBar/OpenWatchAdsPopUp/Icon");
    _adsDelayTimePanel = refs.Object("TopBar/OpenWatchAdsPopUp/WaitPanel");
    _adsDelayTimeText = refs.Get<Text>("TopBar/OpenWatchAdsPopUp/WaitPanel/Time");
    _pausePopUp = refs.Object("PausePopUp");
    _watchAdsPopUp = refs.Object("WatchAdsPopUp");
    _freeItemsPopUp = refs.Object("FreeItemsPopUp");
    _giftWatchAdsPopUp = refs.Object("GiftWatchAdsPopUp");
    _gameOverPopUp = refs.Object("GameOverPopUp");
    _victoryPopUp = refs.Object("VictoryPopUp");
    _giftChestPopUp = refs.Object("GiftChestPopUp");
    _storePopUp = refs.Object("StorePopUp");
    _themePopUp = refs.Object("ThemePopUp");
    _alertPopUp = refs.Object("AlertPopUp");
}

void GameScene::Awake() {
    using S = GameScene;
    EventManager::AddListener<GameEventType::InitLevel>(this, &S::OnInitLevel);
    // Success is a separate event type for each booster, hence a handler instantiated per booster
    // instead of one with a parameter.
    ForEachBooster([this]<Booster B> {
        EventManager::AddListener<BoosterEvents::SuccessOf<B>>(this, &S::OnBoosterUsedSucessfully<B>);
    });
    EventManager::AddListener<GameEventType::LoseLevel>(this, &S::OnLoseLevel);
    EventManager::AddListener<GameEventType::WinLevel>(this, &S::OnWinLevel);
    EventManager::AddListener<GameEventType::StartWatchingRewardedAds>(this, &S::OnStartWatchingRewardedAds);
    EventManager::AddListener<GameEventType::HasWifiTurnedOn>(this, &S::OnHasWifiTurnedOn);
    // Once all tutorials are finished, their events need no listeners.
    if (!GameManager::Instance()->FinishedAllTutorials()) {
        EventManager::AddListener<TutorialEventType::FinishTutorial1>(this, &S::OnFinishTutorial1);
        EventManager::AddListener<TutorialEventType::FinishTutorial2>(this, &S::OnFinishTutorial2);
        EventManager::AddListener<TutorialEventType::FinishTutorial3>(this, &S::OnFinishTutorial3);
        EventManager::AddListener<TutorialEventType::FinishTutorial4>(this, &S::OnFinishTutorial4);
    }
    // The label is copied into the watcher here, so Wire must already have run: a label found
    // later would never be updated.
    Watch(
        this, [] { return Saved().Gold(); }, _goldText, false);
    for (Booster booster : BoosterRules::All)
        Watch(
            this, [booster] { return Wallet::Count(Saved(), booster); }, _turnsTexts[booster], true);
}

void GameScene::Start() {
    BaseScene::Start();
    // Writes the gold at once instead of waiting for the watcher to report it.
    if (_goldText) _goldText->text = std::to_string(Saved().Gold());
    for (const auto& popUp : {_pausePopUp, _watchAdsPopUp, _freeItemsPopUp, _giftWatchAdsPopUp,
                              _gameOverPopUp, _victoryPopUp, _giftChestPopUp})
        ScalePopUp(popUp.get());
    AdmobController::Instance()->RequestAndShowBannerAd();
    RecordNotice::TellIfAny(*this);
}

// Order matters here: the banners, the load message and the save notice are handled first, because
// the method returns early when no wait is running. Anything needed on every frame belongs above
// that return.
void GameScene::Update() {
    // The banners speak to the board; nothing is said over a pop-up.
    for (Animator* banner : {_introPlayGameAnimator.get(), _noticeAnimator.get()})
        if (banner && banner->gameObject()->activeSelf() != NoPopUpOpened())
            banner->gameObject()->SetActive(NoPopUpOpened());
    if (_messageText) {
        const std::string& error = GameplayManager::Instance()->LoadError();
        const std::string message = error.empty() ? "" : "This level could not be loaded.\n" + error;
        // Written when it differs, so an unchanged message does not touch the text on each frame.
        if (_messageText->text != message) _messageText->text = message;
    }
    if (_noticeText) {
        // Said for a few seconds over the board, at the start of a level and whenever the reason
        // changes; it goes at once when the progress is kept again.
        std::string error = PlayerPrefsManager::Instance()->LastSaveError();
        // The last reason shown is remembered, so an error that stays the same is announced once
        // and not on every frame. An empty error also counts as a change: it clears the text and
        // hides the banner.
        if (error != _noticeReason) {
            _noticeReason = std::move(error);
            _noticeText->text =
                _noticeReason.empty() ? "" : "Your progress could not be saved: " + _noticeReason;
            if (Animator* animator = _noticeAnimator.get()) {
                // Stopped and made transparent first, so a notice cut short leaves nothing behind
                // before the new one is triggered.
                animator->StopPlayback();
                if (auto* group = animator->GetComponent<CanvasGroup>()) group->alpha = 0;
                if (!_noticeReason.empty()) animator->SetTrigger("Show");
            }
        }
    }
    // The wait runs down during play alone: time spent before the level starts or after it is
    // settled does not count.
    if (!_hasWatchedAds || !GameplayManager::Instance()->IsPlaying()) return;
    _currentAdsDelayTime -= Time::deltaTime;
    // The full delay is put back as soon as the wait ends, so the next advertisement begins with a
    // whole one.
    if (_currentAdsDelayTime <= 0) {
        _hasWatchedAds = false;
        _currentAdsDelayTime = GameplayDefinition::DelayTimeForNextWatchAds;
        ShowAdsOffer(true);
    }
    // With 12.3 seconds left the label reads "00:12s", and a frame is asked for within 0.301
    // seconds, just past the moment the whole number drops to 11.
    if (Text* label = _adsDelayTimeText.get()) label->text = GetTimeFormat(_currentAdsDelayTime);
    // The countdown shows whole seconds: the next frame it needs is the next one shown.
    World::Current().RequestFrameWithin(_currentAdsDelayTime - std::floor(_currentAdsDelayTime) + 1e-3f);
}

// The icon and the wait panel take turns: exactly one of them is meant to show.
void GameScene::ShowAdsOffer(bool available) {
    if (GameObject* icon = _adsIcon.get()) icon->SetActive(available);
    if (GameObject* panel = _adsDelayTimePanel.get()) panel->SetActive(!available);
}

// Once the level is settled, nothing the player opens may come between it and its result.
bool GameScene::LevelDecided() {
    // Without a board nothing can be decided, so the answer is no and pop-ups may open.
    GameplayManager* gameplay = GameplayManager::Existing();
    return gameplay && gameplay->IsDecided();
}

void GameScene::OpenPausePopUp() {
    if (LevelDecided()) return;
    OpenPopup<PausePopUp>(true, true, false, _pausePopUp.get());
}

void GameScene::OpenWatchAdsPopUp() {
    // During the wait the button does nothing, although its panel stays visible with the time
    // left.
    if (_hasWatchedAds || LevelDecided()) return;
    OpenPopup<WatchAdsPopUp>(true, true, false, _watchAdsPopUp.get());
}

void GameScene::OpenGiftWatchAdsPopUp() {
    OpenPopup<GiftWatchAdsPopUp>(true, true, true, _giftWatchAdsPopUp.get());
}

void GameScene::OpenGiftChestPopUp() {
    // The victory pop-up may carry its own threshold, which then replaces the general rule. It is
    // handed to the chest before opening, so both pop-ups speak of the same number of stars.
    int threshold = RewardRules::ReachFreeChestStarsThreshold;
    if (auto* victory = _victoryPopUp ? _victoryPopUp->GetComponent<VictoryPopUp>() : nullptr)
        threshold = victory->_reachFreeChestStarsThreshold;
    if (auto* chest = _giftChestPopUp ? _giftChestPopUp->GetComponent<GiftChestPopUp>() : nullptr)
        chest->_reachFreeChestStarsThreshold = threshold;
    OpenPopup<GiftChestPopUp>(true, true, true, _giftChestPopUp.get());
}

void GameScene::OpenFreeItemsPopUp(FreeItemType freeItemType) {
    OpenPopup<FreeItemsPopUp>(true, true, false, _freeItemsPopUp.get(),
                              [freeItemType](FreeItemsPopUp& p) { p.Init(freeItemType); });
}

void GameScene::OpenStorePopUp(FreeItemType freeItemType) {
    // A scene laid out without a store offers the free booster of that kind instead.
    if (!_storePopUp) return OpenFreeItemsPopUp(freeItemType);
    BaseScene::OpenStorePopUp(freeItemType);
}

void GameScene::OnOpenAdvertisedPlace(int place) {
    // The hook may be unset, so it is tested before it is called. While a lesson holds the screen,
    // an advertised place must not open over it.
    if (lessonHoldsScreen && lessonHoldsScreen()) return;
    if (LevelDecided()) return;
    BaseScene::OnOpenAdvertisedPlace(place);
}

void GameScene::OnHasWifiTurnedOn() {
    AdmobController::Instance()->RequestAndShowBannerAd();
}

void GameScene::OnInitLevel(Level level) {
    if (_levelTitleText)
        _levelTitleText->text = "Level " + std::to_string(level.mapID) + "-" + std::to_string(level.levelID);
    if (Animator* intro = _introPlayGameAnimator.get()) {
        intro->StopPlayback();
        // Hidden again until the next level's banner, also when this one was cut short.
        if (auto* group = intro->GetComponent<CanvasGroup>()) group->alpha = 0;
    }
    // A progress that still cannot be kept is said again at the start of every level.
    _noticeReason.clear();
    // A wait left over from the previous level ends here, and the new level starts with the offer
    // available.
    _hasWatchedAds = false;
    _currentAdsDelayTime = GameplayDefinition::DelayTimeForNextWatchAds;
    if (Text* label = _adsDelayTimeText.get()) label->text = GetTimeFormat(_currentAdsDelayTime);
    ShowAdsOffer(true);
    SetUpHelpButtons(level.mapID, level.levelID);
    // The level may be left before the delay is over, so the call goes through a Ref and does
    // nothing once the scene is gone.
    Ref<GameScene> self(this);
    Tweens::DelayedCall(
        GameplayDefinition::PlayIntroGameAnimationDelayTimeFor(level.numberOfLayers),
        [self] {
            if (self) self->PlayIntroPlayGameAnimation();
        },
        this);
}

void GameScene::SetUpHelpButtons(int mapID, int levelID) {
    // The level's flow decides which boosters are unlocked; the count owned plays no part, so an
    // unlocked booster with none left stays tappable and leads to the store.
    const UsableBoosters boosters = GameManager::Instance()->FlowFor(mapID, levelID).boosters;
    for (Booster booster : BoosterRules::All)
        SetLook(_helpButtons[booster].get(), boosters.Usable(booster), booster, this);
}

void GameScene::UseBooster(Booster booster) {
    if (LevelDecided()) return;
    // With none left the tap becomes an offer for that same booster, and no use is raised.
    if (!Wallet::Has(Saved(), booster)) return OpenStorePopUp(BoosterRules::FreeItemOf(booster));
    BoosterEvents::RaiseUse(booster);
}

// Kept apart from UseBooster, so that a use which comes to nothing need not cost a booster.
void GameScene::SpendBooster(Booster booster) {
    Wallet::Spend(Saved(), booster);
}

void GameScene::OnLoseLevel() {
    OpenPopup<GameOverPopUp>(true, false, false, _gameOverPopUp.get());
}

void GameScene::OnWinLevel(int achievedStars) {
    // The stars are passed through the set-up callback, because the pop-up needs them for this
    // opening.
    OpenPopup<VictoryPopUp>(true, false, false, _victoryPopUp.get(),
                            [achievedStars](VictoryPopUp& p) { p.Init(achievedStars); });
}

// Does not refill the time: OnInitLevel and the end of each wait have already done so. A second
// advertisement reported during a wait therefore leaves the countdown where it is.
void GameScene::OnStartWatchingRewardedAds() {
    _hasWatchedAds = true;
    if (Text* label = _adsDelayTimeText.get()) label->text = GetTimeFormat(_currentAdsDelayTime);
    ShowAdsOffer(false);
}

void GameScene::PlayIntroPlayGameAnimation() {
    // "Go!" belongs to the moment play starts; a pop-up open then (one of our advertisements led
    // there) holds play, and the banner would only cover it.
    if (_introPlayGameAnimator && NoPopUpOpened()) _introPlayGameAnimator->SetTrigger("Animate");
}

// Both parts are rounded down: 125.7 gives 2 minutes and 5 seconds, shown as "02:05s". The callers
// pass times that are not negative.
std::string GameScene::GetTimeFormat(float time) {
    const int minutes = static_cast<int>(std::floor(time / 60));
    const int seconds = static_cast<int>(std::floor(time - minutes * 60.0f));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02ds", minutes, seconds);
    return buffer;
}

std::string GameScene::TurnsText(int turns) {
    return BoosterLook::CountText(turns);
}
