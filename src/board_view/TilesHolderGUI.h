#pragma once
#include "platform/engine/Enum.h"
#include "platform/engine/GameObject.h"

BM_ENUM(TilesHolderOrigin, Top, Bottom, Left, Right);

// Where a layer holder starts its slide from: 22 board units out in its direction.
Vector3 GetTilesHolderOriginPosition(TilesHolderOrigin origin);

// Holds the tiles of one layer, so the whole layer slides at once.
class TilesHolderGUI : public Component {
  public:
    TilesHolderOrigin _tilesHolderStartOrigin = TilesHolderOrigin::Top;

    void SetOrigin(TilesHolderOrigin tilesHolderStartOrigin);
    void MoveOrigin();
    void Destroy();
};
