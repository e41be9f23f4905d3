#pragma once
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

class Canvas;
class Image;

// The colour fade from one scene into the next: the screen fades to a colour, the scene switches
// behind it, and the colour fades away again. Its canvas survives the switch.
class Transition : public Component {
  public:
    // The overlay canvas of the running fade, or none.
    static inline Ref<Canvas> transitionCanvas;

    static void LoadLevel(const std::string& sceneName, float duration, Color fadeColor);
    // The overlay's opacity now (0 without a fade).
    static float OverlayAlpha();

  protected:
    void Awake() override;

  private:
    Routine RunFading(std::string sceneName, float duration, Color fadeColor);
    static inline Ref<Image> _overlay;
};
