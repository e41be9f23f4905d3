#pragma once
#include <optional>

#include "platform/engine/GameObject.h"
#include "progress/WorldMapProgress.h"
#include "ui/LayoutBuilder.h"
#include "ui/PopUp.h"

class MapLevel;
class ScrollSnaper;
class Text;

// The levels of the current map as buttons with their stars, locked ones shown locked; a choice
// starts play. The buttons are built afresh at every opening, in pages of a paged list.
class ChooseLevelPopUp : public PopUp, public ILayoutWired {
  public:
    // Where the pages of level buttons go (the content of the paged list).
    Ref<GameObject> _levelButtonsContainer;
    Prefab _levelButtonTemplate;
    Ref<Text> _starsText;
    Ref<Text> _mapNameText;
    Ref<ScrollSnaper> _pages;
    int levelsPerPage = 12;

    void Init(BaseScene* parentScene) override;
    void RemoveOldChildren();
    void CreateALevelButton(const MapLevel& mapLevel);
    void OnClickLevelButton(int levelID);
    // A locked level answers a tap: it shakes and the line under the pages says how to open it.
    void OnClickLockedLevel(int levelID);
    Ref<Text> _hintText;
    void Wire(LayoutRefs& refs) override;
    // Choosing a map makes it the current one; closed without a level, the player is back at the
    // level they were at, so looking at another map never moves them.
    void ReturnOnCloseTo(WorldMapProgress::LevelRef level) { _returnTo = level; }
    void Close() override;

  private:
    std::optional<WorldMapProgress::LevelRef> _returnTo;
    GameObject* PageFor(int index);
    int _built = 0;
};

// Tells the player that a map is still locked.
class LockLevelPopUp : public PopUp, public ILayoutWired {
  public:
    void Wire(LayoutRefs& refs) override;
};
