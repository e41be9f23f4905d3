#include "board_view/PlayLayout.h"

#include <algorithm>

#include "board_view/CameraManager.h"
#include "board_view/GameplayDefinition.h"

PlayLayout PlayLayout::For(float aspect, int levelWidth, float portraitHalfHeight, float designedAspect) {
    PlayLayout p;
    if (aspect < landscapeAspect) {
        p.orthographicSize = CameraManager::OrthographicSizeFor(aspect, designedAspect, portraitHalfHeight);
        p.cameraFromBase = {0, GameplayDefinition::TileStackCameraOffset};
        p.trayFromBase = {0, GameplayDefinition::TileStackCenterOffset};
        return p;
    }
    p.landscape = true;
    p.orthographicSize = landscapeHalfHeight;
    // Tray and board side by side, the pair centred on the screen; the board's middle a little below
    // the screen's (the top bar takes more than the banner).
    const float boardHalfWidth = static_cast<float>(std::max(levelWidth, 1)) * 0.6f;
    const float pair = 2 * trayHalfWidth + trayGap + 2 * boardHalfWidth;
    const float boardX = pair / 2 - boardHalfWidth;
    const float trayX = -pair / 2 + trayHalfWidth;
    const float boardMiddleBelowCamera = 0.8f;
    // The board's middle is one tile above the base.
    p.cameraFromBase = {-boardX, 1.2f + boardMiddleBelowCamera};
    p.trayFromBase = {trayX - boardX, p.cameraFromBase.y + 2.5f};
    return p;
}
