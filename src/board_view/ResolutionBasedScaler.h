#pragma once
#include "platform/engine/GameObject.h"

// Shrinks pop-up content on screens narrower than 9:16.
class ResolutionBasedScaler : public Component {
  public:
    static constexpr float designedResolution = 0.5625f;
    static constexpr float defaultScaledSize = 1.0f;
    static inline float scaledOffsetSize = 0.1f;
    bool _initAtStart = false;

    void Scale();
    static float ScaleFor(float aspect);

  protected:
    void Start() override;
    // Once scaled, follows a change of the screen's shape (a resized window).
    void LateUpdate() override;

  private:
    float _scaledForAspect = 0;
};
