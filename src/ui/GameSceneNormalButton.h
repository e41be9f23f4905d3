#pragma once
#include "ui/NormalButton.h"

class BaseScene;

// A button of the game screen: it does nothing while a pop-up covers the game.
class GameSceneNormalButton : public NormalButton {
  public:
    Ref<BaseScene> _gameScene;
    bool Press() override;
};
