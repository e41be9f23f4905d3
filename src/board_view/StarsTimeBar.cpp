#include "board_view/StarsTimeBar.h"

#include "board_view/GameplayManager.h"
#include "core/rules/StarsTimeBarRules.h"
#include "framework/EventManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"

namespace {
const PlayState* CurrentPlay() {
    const GameplayManager* gameplay = GameplayManager::Existing();
    return gameplay ? gameplay->Play() : nullptr;
}
}  // namespace

void StarsTimeBar::Awake() {
    EventManager::AddListener<GameEventType::InitLevel>(this, &StarsTimeBar::OnInitLevel);
    World::Current().watchers().Observe<float>(
        this, [this] { return TimeBarValue(); }, [this](const float& v) { OnTimeBarValueChanged(v); });
}

float StarsTimeBar::TimeBarValue() const {
    const PlayState* play = CurrentPlay();
    return play ? play->clock.timeBarValue : 1.0f;
}

float StarsTimeBar::GameTime() const {
    const PlayState* play = CurrentPlay();
    return play ? play->clock.gameTime : 0.0f;
}

void StarsTimeBar::Update() {
    // The screen updates after the world, so the play's clock counts its frame here: after the
    // frame's taps have been played, before its tweens.
    GameplayManager* gameplay = GameplayManager::Instance();
    gameplay->AdvanceClock(Time::deltaTime);
    // The bar runs down continuously while the clock runs.
    if (gameplay->IsPlaying() && gameplay->HasPickedATile()) World::Current().RequestFrameWithin(0);
}

void StarsTimeBar::OnInitLevel(Level) {
    // A bar that was full already (the first load, or a restart before the clock ran) is no
    // change to the watch; the new level's bar is drawn full at once all the same.
    OnTimeBarValueChanged(1);
}

void StarsTimeBar::OnTimeBarValueChanged(float timeBarValue) {
    if (_timeBarSliderImage) _timeBarSliderImage->fillAmount = timeBarValue;
    const int stars = StarsTimeBarRules::StarsForTimeBarValue(timeBarValue);
    for (int i = 0; i < 3; ++i) LightStar(i, i < stars);
}

void StarsTimeBar::LightStar(int index, bool lit) {
    Transform* panel = _starPanels[static_cast<std::size_t>(index)];
    Transform* litStar = panel ? panel->Find("Lit") : nullptr;
    if (!litStar) return;
    GameObject* star = litStar->gameObject();
    if (star->activeSelf() != lit) star->SetActive(lit);
}
