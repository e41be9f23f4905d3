#include "board_view/StarsTimeBar.h"

#include "board_view/GameplayManager.h"
#include "core/rules/StarsTimeBarRules.h"
#include "framework/EventManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"

void StarsTimeBar::Awake() {
    EventManager::AddListener<GameEventType::InitLevel>(this, &StarsTimeBar::OnInitLevel);
    EventManager::AddListener<GameEventType::WinTilesCombo>(this, &StarsTimeBar::OnWinTilesCombo);
    World::Current().watchers().Observe<float>(
        this, [this] { return _timeBarValue; }, [this](const float& v) { OnTimeBarValueChanged(v); });
}

void StarsTimeBar::Update() {
    GameplayManager* gameplay = GameplayManager::Instance();
    if (!gameplay->IsPlaying() || !gameplay->HasPickedATile()) return;
    _gameTime = StarsTimeBarRules::AdvanceGameTime(_gameTime, Time::deltaTime, true, true);
    _timeBarValue = StarsTimeBarRules::TimeBarValue(_gameTime);
    // The bar runs down continuously while the clock runs.
    World::Current().RequestFrameWithin(0);
}

void StarsTimeBar::OnInitLevel(Level) {
    _timeBarValue = 1;
    _gameTime = 0;
    // The level load has just zeroed the earned stars. A bar that was full already (the first load,
    // or a restart before the clock ran) is no change to the watch, which would leave a level won
    // by hints alone with no stars under three lit ones.
    OnTimeBarValueChanged(_timeBarValue);
}

void StarsTimeBar::OnWinTilesCombo() {
    _gameTime = StarsTimeBarRules::GameTimeAfterWinTilesCombo(_gameTime);
}

void StarsTimeBar::OnTimeBarValueChanged(float timeBarValue) {
    if (_timeBarSliderImage) _timeBarSliderImage->fillAmount = timeBarValue;
    const int stars = StarsTimeBarRules::StarsForTimeBarValue(timeBarValue);
    for (int i = 0; i < 3; ++i) LightStar(i, i < stars);
    GameplayManager::Instance()->AchievedStars = stars;
}

void StarsTimeBar::LightStar(int index, bool lit) {
    Transform* panel = _starPanels[static_cast<std::size_t>(index)];
    Transform* litStar = panel ? panel->Find("Lit") : nullptr;
    if (!litStar) return;
    GameObject* star = litStar->gameObject();
    if (star->activeSelf() != lit) star->SetActive(lit);
}
