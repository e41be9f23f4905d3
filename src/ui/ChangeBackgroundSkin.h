#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/gfx/Sprite.h"

class Image;
class SpriteRenderer;

// Shows the chosen background skin on its object's image (or sprite, behind a board): the saved one
// when the scene starts, and a new one as soon as the player picks it.
class ChangeBackgroundSkin : public Component {
  public:
    // Index = skin index; the game's skins unless the scene gives others.
    std::vector<SpritePtr> _backgroundSprites;
    Ref<Image> _backgroundImage;
    Ref<SpriteRenderer> _backgroundRenderer;

    void OnChangeBackgroundSkin(int skinIndex);
    // The skin shown now, or -1 before the first.
    int ShownSkin() const { return _shown; }

  protected:
    void Awake() override;
    void Start() override;

  private:
    int _shown = -1;
};
