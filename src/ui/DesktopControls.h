#pragma once
#include "platform/engine/GameObject.h"
#include "ui/KeyBindings.h"

class BaseScene;

// The keyboard and the mouse wheel as a desktop player expects them, and the pointer's look: each key
// presses the control it stands for, through the same click a finger makes, so counts, offers and
// every rule stay the buttons' own; a key whose control is hidden, covered or switched off does
// nothing. Lives for the whole run, whatever the scene.
class DesktopControls : public Component {
  public:
    // Name of the main button of each pop-up, by the pop-up's object name; none: the pop-up has none.
    static std::string_view MainButtonOf(std::string_view popUpName);
    void Perform(KeyAction action);

  protected:
    void Update() override;

  private:
    void Back(BaseScene* scene);
    void PressPage(BaseScene* scene, bool next);
    void UpdatePointerShape(BaseScene* scene);
    // Wheel turns not yet a whole notch (a touchpad sends small steps).
    float _wheel = 0;
};
