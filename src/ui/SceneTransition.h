#pragma once
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

// The fade a scene leaves by: which scene comes next and the colour the screen passes through.
class SceneTransition : public Component {
  public:
    std::string scene;
    Color color = Color::black();

    void PerformTransition();
};
