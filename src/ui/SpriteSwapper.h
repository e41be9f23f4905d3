#pragma once
#include "platform/gfx/Sprite.h"
#include "ui/LayoutBuilder.h"

class Image;
class RectTransform;

// The on and off looks of a switch-like button: which picture its image shows and how wide it is.
// Settings: "enabledSprite", "enabledSize", "disabledSprite", "disabledSize".
class SpriteSwapper : public Component, public ILayoutWired {
  public:
    SpritePtr enabledSprite;
    float enalbleSize = 0;
    SpritePtr disabledSprite;
    float disabledSize = 0;
    Ref<Image> image;
    Ref<RectTransform> rectTransform;

    // Flips between the two looks.
    void SwapSprite();
    void SetEnabled(bool spriteEnabled);
    // The on look shows.
    bool ShowsEnabled() const;
    void Wire(LayoutRefs& refs) override;

  protected:
    void Awake() override;

  private:
    void FindParts();
    void ApplyWidth();
};
