#pragma once
#include "ui/LayoutBuilder.h"
#include "ui/PopUp.h"

// Asks before the game ends from the home screen: Quit ends it, Close stays.
class QuitPopUp : public PopUp, public ILayoutWired {
  public:
    void Wire(LayoutRefs& refs) override;
};
