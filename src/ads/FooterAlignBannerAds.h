#pragma once
#include "platform/engine/Component.h"

class RectTransform;

// Moves a footer of the interface up or down with the screen's shape so that it clears the banner:
// the footer was laid out for a width-to-height ratio of targetAspectRatio.
class FooterAlignBannerAds : public Component {
  public:
    static inline float targetAspectRatio = 0.45f;
    RectTransform* _rectTransform = nullptr;
    float _standardAnchorPositionY = 0;

  protected:
    void Awake() override;
    void Start() override;
};
