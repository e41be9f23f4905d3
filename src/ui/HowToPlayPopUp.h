#pragma once
#include <vector>

#include "ui/LayoutBuilder.h"
#include "ui/PopUp.h"

class PlayableDirector;

// Shows how to play with two looping animations: tiles picked into the tray and a triple leaving
// it, and the three boosters at work. They start from the beginning at every opening and stop at
// the close.
class HowToPlayPopUp : public PopUp, public ILayoutWired {
  public:
    std::vector<Ref<PlayableDirector>> _howToPlayAnimations;

    void Init(BaseScene* parentScene) override;
    void Close() override;
    void Wire(LayoutRefs& refs) override;
};
