#pragma once
#include <vector>

#include "platform/engine/Math.h"
#include "ui/LayoutBuilder.h"
#include "ui/PopUp.h"

class Toggle;

// Chooses the background skin (shown at once wherever a ChangeBackgroundSkin listens) and the theme,
// on two tabs. The toggles take the saved choices when the pop-up is first built in a scene and keep
// the player's choices for the rest of it.
class ThemePopUp : public PopUp, public ILayoutWired {
  public:
    std::vector<Ref<Toggle>> _skinToggles;
    std::vector<Ref<Toggle>> _themeToggles;
    std::vector<Ref<Toggle>> _tabToggles;
    Color _toggleNormalColor;
    Color _toggleSelectedColor;
    // One page per tab (skins, themes).
    std::vector<Ref<GameObject>> _tabPages;

    void OnSelectSkinToggle(int index);
    void OnSelectThemeToggle(int index);
    void OnSelectTabToggle(int index, bool isOn);
    void Wire(LayoutRefs& refs) override;

  protected:
    void Awake() override;

  private:
    // Calls onOn(i) when toggle i is found on after having been off, and on the first frame for the
    // one that is on.
    void WatchChoices(const std::vector<Ref<Toggle>>& toggles, void (ThemePopUp::*onOn)(int));
};
