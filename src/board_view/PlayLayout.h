#pragma once
#include "platform/engine/Math.h"

// Where the camera and the tray sit for a level on a screen of some shape, relative to the board's
// reference point (the camera fit's "base": the board's middle less one tile). Tall and moderately
// wide screens stack tray, board and boosters in a column; a landscape window puts the tray (and the
// boosters under it) beside the board and zooms in, so the board uses the height.
struct PlayLayout {
    // From this width over height on (a 5:4 window), the tray goes beside the board.
    static constexpr float landscapeAspect = 1.25f;
    // Half the visible height in world units, in landscape.
    static constexpr float landscapeHalfHeight = 10.0f;
    // Half the tray's width with its frame, and the room between tray and board.
    static constexpr float trayHalfWidth = 4.65f;
    static constexpr float trayGap = 1.5f;

    bool landscape = false;
    float orthographicSize = 0;
    Vector2 cameraFromBase;
    Vector2 trayFromBase;

    // portraitHalfHeight and designedAspect: the camera fit's settings for the column layout.
    static PlayLayout For(float aspect, int levelWidth, float portraitHalfHeight, float designedAspect);
};
