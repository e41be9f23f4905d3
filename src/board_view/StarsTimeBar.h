#pragma once
#include <array>

#include "core/Level.h"
#include "platform/engine/GameObject.h"

class Image;

// The time bar of the game screen: shows the play's star clock draining over the time budget and
// lights zero to three stars from what is left.
class StarsTimeBar : public Component {
  public:
    Image* _timeBarSliderImage = nullptr;
    // The three star slots, left to right; the child named "Lit" of each is the lit star.
    std::array<Transform*, 3> _starPanels{};

    void OnInitLevel(Level level);
    void OnTimeBarValueChanged(float timeBarValue);
    // Over the play's clock: the bar's share and the counted seconds.
    float TimeBarValue() const;
    float GameTime() const;

  protected:
    void Awake() override;
    void Update() override;

  private:
    void LightStar(int index, bool lit);
};
