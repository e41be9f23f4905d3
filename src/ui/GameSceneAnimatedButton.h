#pragma once
#include "ui/AnimatedButton.h"

class BaseScene;

// An animated button of the game screen: it does nothing while a pop-up covers the game.
class GameSceneAnimatedButton : public AnimatedButton {
  public:
    Ref<BaseScene> _gameScene;
    bool Press() override;
};
