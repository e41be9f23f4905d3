#pragma once
#include <vector>

#include "platform/engine/Math.h"
#include "ui/LayoutBuilder.h"
#include "ui/PopUp.h"

class Text;

// The maps as locations, with their stars, locks and the marker of the current map. Choosing an
// unlocked one opens its level choice; a locked one's lock says it is locked.
class MapPopUp : public PopUp, public ILayoutWired {
  public:
    Ref<Text> _currentLocationText;
    Ref<Text> _starsText;
    // Entry i shows map i + 1.
    std::vector<Ref<GameObject>> _locations;
    Color unlockedLocationNameText = Color::FromBytes(255, 250, 235);
    Color lockedLocationNameText = Color::FromBytes(150, 150, 150);

    void Init(BaseScene* parentScene) override;
    void OpenThemePopUp();
    void OpenChooseLevelPopUp();
    void OnSelectUnlockedLocation(int mapID);
    void OnSelectLockedLocation(int mapID);
    void Wire(LayoutRefs& refs) override;
};
