#pragma once
#include "platform/engine/GameObject.h"

class TileGUI;

// Turns the finger into picks: the free tile under a held finger is highlighted, the one under the
// finger when it lifts is picked.
class TilesPickerManager : public Component {
  public:
    void CheckHit();
    TileGUI* CurrentPickedTileGUI() const { return _currentPickedTileGUI.get(); }

  protected:
    void Update() override;

  private:
    // User interface from this layer up lies over the board: a touch that lands on it is its own.
    static constexpr const char* UISortingLayer = "UI";
    Ref<TileGUI> _previousPickedTileGUI;
    bool _pressOnUI = false;
    Ref<TileGUI> _currentPickedTileGUI;
};
