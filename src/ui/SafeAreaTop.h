#pragma once
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

// Keeps a bar at the top of a tall screen (19.5:9 and taller) clear of the notch or the status bar
// that such phones put there, and follows a resize.
class SafeAreaTop : public Component {
  public:
    // Width over height from which a screen counts as tall.
    static constexpr float tallAspect = 9.0f / 19.5f;
    // Canvas units kept free at the top of a tall screen.
    static constexpr float topInset = 110;

    static float InsetFor(float aspect) { return aspect <= tallAspect + 1e-4f ? topInset : 0; }

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    Vector2 _basePosition;
    float _applied = 0;
};
