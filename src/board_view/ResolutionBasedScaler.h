#pragma once
#include "platform/engine/GameObject.h"
#include "platform/gfx/Rect.h"

// Shrinks pop-up content so that all of it (a title ribbon above the panel, a close button on its
// corner) stays on screen and clear of a tall phone's notch, on a screen of any shape; never grows it.
class ResolutionBasedScaler : public Component {
  public:
    static constexpr float designedResolution = 0.5625f;
    static constexpr float defaultScaledSize = 1.0f;
    static inline float scaledOffsetSize = 0.1f;
    // Canvas units kept free between the content and the screen's edges.
    static constexpr float margin = 16;
    bool _initAtStart = false;

    void Scale();
    // The largest scale up to 1, about pivot, that keeps content inside room (canvas units).
    static float FitScale(const Rect& content, Vector2 pivot, const Rect& room);
    // What the content covers unscaled, in canvas units: every picture and text below this object,
    // shown now or later, but not what scrolls inside a clipped view.
    Rect ContentRect() const;

  protected:
    void Start() override;
    // Once scaled, follows a change of the screen's shape (a resized window).
    void LateUpdate() override;

  private:
    float _scaledForAspect = 0;
};
