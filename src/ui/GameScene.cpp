#include "ui/GameScene.h"

#include <cmath>
#include <cstdio>

#include "board_view/GameplayDefinition.h"
#include "core/GameplayManager.h"
#include "framework/EventManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "progress/GameManager.h"
#include "progress/PlayerPrefsManager.h"
#include "progress/Wallet.h"
#include "ui/LoadingSceneManager.h"
#include "ui/NormalButton.h"

namespace {
SavedData& Saved() {
    return PlayerPrefsManager::Instance()->SavedData();
}

void SetLook(NormalButton* button, bool usable, void (GameScene::*action)(), GameScene* scene) {
    if (!button) return;
    button->onClick().RemoveAllListeners();
    if (usable) {
        Ref<GameScene> self(scene);
        button->onClick().AddListener([self, action] {
            if (self) (self.get()->*action)();
        });
        button->Enable();
    } else {
        button->Disable();
    }
    Transform& t = button->transform();
    if (t.childCount() > 0) t.GetChild(0)->gameObject()->SetActive(usable);
    if (t.childCount() > 1) t.GetChild(1)->gameObject()->SetActive(!usable);
}

void Watch(GameScene* owner, int (SavedData::*get)() const, Ref<Text> label, bool plus) {
    World::Current().watchers().Observe<int>(
        owner, [get] { return (Saved().*get)(); },
        [label, plus](const int& v) {
            if (label) label->text = plus ? GameScene::TurnsText(v) : std::to_string(v);
        });
}
}  // namespace

void GameScene::Wire(LayoutRefs& refs) {
    _levelTitleText = refs.Get<Text>("TopBar/LevelTitle");
    _goldText = refs.Get<Text>("TopBar/Gold/Text");
    _introPlayGameAnimator = refs.Get<Animator>("IntroBanner");
    _messageText = refs.Get<Text>("Message");
    _noticeText = refs.Get<Text>("Notice");
    _rewindButton = refs.Get<NormalButton>("HelpButtons/RewindATile");
    _hintButton = refs.Get<NormalButton>("HelpButtons/UseAHint");
    _reloadButton = refs.Get<NormalButton>("HelpButtons/ReloadLevel");
    _rewindTurnsText = refs.Get<Text>("HelpButtons/RewindATile/Count/Text");
    _hintTurnsText = refs.Get<Text>("HelpButtons/UseAHint/Count/Text");
    _reloadTurnsText = refs.Get<Text>("HelpButtons/ReloadLevel/Count/Text");
}

void GameScene::Awake() {
    using S = GameScene;
    EventManager::AddListener<GameEventType::InitLevel>(this, &S::OnInitLevel);
    EventManager::AddListener<GameEventType::RewindATileSucessfully>(this, &S::OnRewindATileSucessfully);
    EventManager::AddListener<GameEventType::UseAHintSucessfully>(this, &S::OnUseAHintSucessfully);
    EventManager::AddListener<GameEventType::ReloadLevelSucessfully>(this, &S::OnReloadLevelSucessfully);
    EventManager::AddListener<GameEventType::LoseLevel>(this, &S::OnLoseLevel);
    EventManager::AddListener<GameEventType::WinLevel>(this, &S::OnWinLevel);
    EventManager::AddListener<GameEventType::StartWatchingRewardedAds>(this, &S::OnStartWatchingRewardedAds);
    if (!GameManager::Instance()->FinishedAllTutorials()) {
        EventManager::AddListener<TutorialEventType::FinishTutorial1>(this, &S::OnFinishTutorial1);
        EventManager::AddListener<TutorialEventType::FinishTutorial2>(this, &S::OnFinishTutorial2);
        EventManager::AddListener<TutorialEventType::FinishTutorial3>(this, &S::OnFinishTutorial3);
        EventManager::AddListener<TutorialEventType::FinishTutorial4>(this, &S::OnFinishTutorial4);
    }
    Watch(this, &SavedData::Gold, _goldText, false);
    Watch(this, &SavedData::RewindTurns, _rewindTurnsText, true);
    Watch(this, &SavedData::HintTurns, _hintTurnsText, true);
    Watch(this, &SavedData::ReloadTurns, _reloadTurnsText, true);
}

void GameScene::Start() {
    if (_goldText) _goldText->text = std::to_string(Saved().Gold());
}

void GameScene::Update() {
    if (_messageText) {
        const std::string& error = GameplayManager::Instance()->LoadError();
        const std::string message = error.empty() ? "" : "This level could not be loaded.\n" + error;
        if (_messageText->text != message) _messageText->text = message;
    }
    if (_noticeText) {
        const std::string& error = PlayerPrefsManager::Instance()->LastSaveError();
        const std::string notice = error.empty() ? "" : "Your progress could not be saved: " + error;
        if (_noticeText->text != notice) _noticeText->text = notice;
    }
    if (!_hasWatchedAds || !GameplayManager::Instance()->IsPlaying()) return;
    _currentAdsDelayTime -= Time::deltaTime;
    if (_currentAdsDelayTime <= 0) {
        _hasWatchedAds = false;
        _currentAdsDelayTime = GameplayDefinition::DelayTimeForNextWatchAds;
    }
}

void GameScene::OnInitLevel(Level level) {
    if (_levelTitleText)
        _levelTitleText->text = "Level " + std::to_string(level.mapID) + "-" + std::to_string(level.levelID);
    if (Animator* intro = _introPlayGameAnimator.get()) {
        intro->StopPlayback();
        // Hidden again until the next level's banner, also when this one was cut short.
        if (auto* group = intro->GetComponent<CanvasGroup>()) group->alpha = 0;
    }
    _hasWatchedAds = false;
    _currentAdsDelayTime = GameplayDefinition::DelayTimeForNextWatchAds;
    SetUpHelpButtons(level.mapID, level.levelID);
    Ref<GameScene> self(this);
    Tweens::DelayedCall(
        GameplayDefinition::PlayIntroGameAnimationDelayTimeFor(level.numberOfLayers),
        [self] {
            if (self) self->PlayIntroPlayGameAnimation();
        },
        this);
}

void GameScene::SetUpHelpButtons(int mapID, int levelID) {
    const UsableBoosters boosters = GameManager::Instance()->FlowFor(mapID, levelID).boosters;
    SetLook(_rewindButton.get(), boosters.Usable(Booster::Rewind), &GameScene::RewindATile, this);
    SetLook(_hintButton.get(), boosters.Usable(Booster::Hint), &GameScene::UseAHint, this);
    SetLook(_reloadButton.get(), boosters.Usable(Booster::Reload), &GameScene::ReloadLevel, this);
}

// With none left the gold store will offer more; until it exists, a tap with none left does nothing.
void GameScene::RewindATile() {
    if (!Wallet::Has(Saved(), Booster::Rewind)) return;
    EventManager::Invoke<GameEventType::RewindATile>();
}

void GameScene::UseAHint() {
    if (!Wallet::Has(Saved(), Booster::Hint)) return;
    EventManager::Invoke<GameEventType::UseAHint>();
}

void GameScene::ReloadLevel() {
    if (!Wallet::Has(Saved(), Booster::Reload)) return;
    EventManager::Invoke<GameEventType::ReloadLevel>();
}

void GameScene::OnRewindATileSucessfully() {
    Wallet::Spend(Saved(), Booster::Rewind);
}
void GameScene::OnUseAHintSucessfully() {
    Wallet::Spend(Saved(), Booster::Hint);
}
void GameScene::OnReloadLevelSucessfully() {
    Wallet::Spend(Saved(), Booster::Reload);
}

// Until the result pop-ups are part of the game, a finished level leads back home after a moment to
// see the board, so a player is never stuck on it.
void GameScene::ReturnHomeAfterResult() {
    Ref<GameScene> self(this);
    Tweens::DelayedCall(
        resultPauseTime,
        [self] {
            if (self) LoadingSceneManager::LoadScene("HomeScene");
        },
        this);
}

void GameScene::OnLoseLevel() {
    ReturnHomeAfterResult();
}

void GameScene::OnWinLevel(int) {
    ReturnHomeAfterResult();
}

void GameScene::OnStartWatchingRewardedAds() {
    _hasWatchedAds = true;
}

void GameScene::PlayIntroPlayGameAnimation() {
    if (_introPlayGameAnimator) _introPlayGameAnimator->SetTrigger("Animate");
}

std::string GameScene::GetTimeFormat(float time) {
    const int minutes = static_cast<int>(std::floor(time / 60));
    const int seconds = static_cast<int>(std::floor(time - minutes * 60.0f));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02ds", minutes, seconds);
    return buffer;
}

std::string GameScene::TurnsText(int turns) {
    return turns == 0 ? "+" : std::to_string(turns);
}
