#pragma once
#include <vector>

#include "platform/engine/GameObject.h"

// The controller of a scene with pop-ups: it keeps the stack of open ones and tells the game when a
// pop-up opens or closes, so play pauses and resumes.
class BaseScene : public Component {
  public:
    // Opens the pop-up object on top of the others.
    virtual void OpenPopup(GameObject* popUp);
    // The bookkeeping half of closing the topmost pop-up.
    virtual void ClosePopup();
    bool NoPopUpOpened() const { return currentPopups.empty(); }
    int OpenPopUpCount() const { return static_cast<int>(currentPopups.size()); }

  protected:
    std::vector<Ref<GameObject>> currentPopups;
};
