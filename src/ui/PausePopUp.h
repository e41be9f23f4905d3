#pragma once
#include "ui/LayoutBuilder.h"
#include "ui/PopUp.h"

class Text;

// The pause menu of a level: the level, continue, restart, themes and the way home.
class PausePopUp : public PopUp, public ILayoutWired {
  public:
    Ref<Text> _levelInfoText;

    void Init(BaseScene* parentScene) override;
    void CloseWithCheckAds();
    void Continue();
    void Restart();
    void OpenThemePopUp();
    void GoBackHome();
    void Wire(LayoutRefs& refs) override;
};
