#pragma once
#include "platform/gfx/Sprite.h"
#include "platform/ui/Graphic.h"

// A sprite stretched over the element's rectangle (a plain colour rectangle without a sprite).
// Sliced images keep the sprite's border unstretched (one sprite pixel is one canvas unit at 100
// pixels per unit); filled images show only fillAmount of it, from the left (or from the right).
class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillOrigin { Left, Right };

    SpritePtr sprite;
    Type type = Type::Simple;
    float fillAmount = 1;
    FillOrigin fillOrigin = FillOrigin::Left;
    // Keeps the sprite's shape, centred in the rectangle.
    bool preserveAspect = false;
    // Keeps the sprite's shape and fills the whole rectangle, cutting off what overhangs (a
    // background on a screen of any shape).
    bool cropToFill = false;
    // What the crop keeps in the middle where it can: fractions of the sprite from its left and top.
    Vector2 cropFocus{0.5f, 0.5f};

    void Draw(const UIDrawArgs& args) override;

  private:
    void DrawSliced(const UIDrawArgs& args, Texture& texture, Color tint);
};
