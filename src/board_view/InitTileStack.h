#pragma once
#include "core/Level.h"
#include "platform/engine/GameObject.h"

// Places the tile stack above the board for each level and slides it in when the intro ends.
class InitTileStack : public Component {
  public:
    void OnInitLevel(Level level);
    void MoveTileStack(Vector3 toPosition);

  protected:
    void Awake() override;
    // Moves to the place the new shape of the screen gives it (a resized window).
    void LateUpdate() override;

  private:
    Vector3 RestPosition() const;
    Level _level;
    bool _haveLevel = false;
    bool _resting = false;
    float _placedForAspect = 0;
};
