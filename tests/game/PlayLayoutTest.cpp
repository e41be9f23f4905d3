// Where the tray and the camera go for a level, by the screen's shape: a column on phones and
// moderately wide windows, tray beside the board on a landscape window.
#include <gtest/gtest.h>

#include "board_view/GameplayDefinition.h"
#include "board_view/PlayLayout.h"

TEST(PlayLayout, PhonesAndSquareWindowsKeepTheColumn) {
    for (const float aspect : {9.0f / 21, 9.0f / 19.5f, 9.0f / 16, 0.75f, 1.0f, 1.2f}) {
        const PlayLayout p = PlayLayout::For(aspect, 9, 12.4f, 0.5f);
        EXPECT_FALSE(p.landscape) << aspect;
        EXPECT_EQ(p.cameraFromBase.x, 0);
        EXPECT_FLOAT_EQ(p.cameraFromBase.y, GameplayDefinition::TileStackCameraOffset);
        EXPECT_FLOAT_EQ(p.trayFromBase.y, GameplayDefinition::TileStackCenterOffset);
        EXPECT_FLOAT_EQ(p.orthographicSize, aspect < 0.5f ? 0.5f * 12.4f / aspect : 12.4f);
    }
}

TEST(PlayLayout, ALandscapeWindowPutsTheTrayBesideTheBoardAndBothOnScreen) {
    for (const float aspect : {1.25f, 4.0f / 3, 1.5f, 16.0f / 9, 1200.0f / 700, 21.0f / 9})
        for (const int width : {4, 6, 9}) {
            SCOPED_TRACE(std::to_string(aspect) + " x" + std::to_string(width));
            const PlayLayout p = PlayLayout::For(aspect, width, 12.4f, 0.5f);
            ASSERT_TRUE(p.landscape);
            EXPECT_LT(p.orthographicSize, 12.4f) << "the board is shown larger than in the column";
            const float halfWidth = p.orthographicSize * aspect;
            // Relative to the camera: the board's middle and the tray's.
            const float board = -p.cameraFromBase.x;
            const float tray = p.trayFromBase.x - p.cameraFromBase.x;
            const float boardHalf = static_cast<float>(width) * 0.6f;
            EXPECT_LE(tray + PlayLayout::trayHalfWidth + PlayLayout::trayGap - 1e-4f, board - boardHalf)
                << "the tray stays clear of the board";
            EXPECT_GE(tray - PlayLayout::trayHalfWidth, -halfWidth);
            EXPECT_LE(board + boardHalf, halfWidth);
            // The deepest boards (11 rows, 7.2 units from the middle) keep clear of the top bar
            // (3 units) and the banner (1.4) at the top and bottom.
            const float boardMiddle = 1.2f - p.cameraFromBase.y;
            EXPECT_LE(boardMiddle + 7.2f, p.orthographicSize - 3.0f);
            EXPECT_GE(boardMiddle - 7.2f, -p.orthographicSize + 1.4f);
        }
}
