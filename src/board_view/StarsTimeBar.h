#pragma once
#include <array>

#include "core/Level.h"
#include "platform/engine/GameObject.h"

class Image;

// The time bar of the game screen: drains over the time budget while the player plays, lights zero to
// three stars from what is left, and keeps the gameplay's earned stars equal to the lit ones.
class StarsTimeBar : public Component {
  public:
    Image* _timeBarSliderImage = nullptr;
    // The three star slots, left to right; the child named "Lit" of each is the lit star.
    std::array<Transform*, 3> _starPanels{};

    void OnInitLevel(Level level);
    void OnWinTilesCombo();
    void OnTimeBarValueChanged(float timeBarValue);
    float TimeBarValue() const { return _timeBarValue; }
    float GameTime() const { return _gameTime; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void LightStar(int index, bool lit);
    float _timeBarValue = 1;
    float _gameTime = 0;
};
