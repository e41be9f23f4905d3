// The camera fit and the tray's placement on screens of several shapes, and picking with a finger
// that presses, slides and lifts across the board.
#include <algorithm>
#include <utility>

#include "GameSceneFixture.h"
#include "board_view/GameplayDefinition.h"
#include "core/rules/TileDefinition.h"
#include "platform/ui/RectTransform.h"

using namespace game_test;

namespace {

class BoardPresentationTest : public GameSceneTest {
  protected:
    Vector2 ScreenOf(TileGUI* tile) {
        const Vector3 s = Camera::main()->WorldToScreenPoint(tile->transform().position());
        return {s.x, s.y};
    }
    // The finger held at a point for a frame.
    void Hold(Vector2 at) {
        Backend().SetPointer(at, true);
        Frames(1);
    }
    void Lift(Vector2 at) {
        Backend().SetPointer(at, false);
        Frames(1);
    }
    static bool Highlighted(TileGUI* tile) {
        return tile->transform().localScale == GameplayDefinition::TileHighlightedScale;
    }
};

}  // namespace

TEST_F(BoardPresentationTest, TheCameraKeepsTheDesignedWidthOnTallScreensAndCentresOnEachLevel) {
    struct Case {
        int width, height;
        float halfHeight;
    };
    // 9:16, 9:19.5 and 3:4: the scene's 12.4 units on the designed shape of 1:2 or wider, more
    // height on taller screens.
    const Case cases[] = {{540, 960, 12.4f}, {540, 1170, 13.4333f}, {768, 1024, 12.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Backend().Resize(c.width, c.height);
        Load(1, 5);
        Frames(1);
        Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        EXPECT_NEAR(camera->orthographicSize, c.halfHeight, 1e-3f);
        // Level 1-5 is 4 wide and 3 high: x = 4 * 0.6 - 0.6, y = 0.6 * 3 + 0.45.
        EXPECT_NEAR(camera->transform().position().x, 1.8f, 1e-4f);
        EXPECT_NEAR(camera->transform().position().y, 2.25f, 1e-4f);
        // The designed width, half of 24.8 units, stays on screen.
        EXPECT_GE(camera->aspect() * camera->orthographicSize * 2, 0.5f * 24.8f - 1e-3f);
    }
}

TEST_F(BoardPresentationTest, TheDeepestBoardEndsAboveTheBoosterButtonsOnEveryShape) {
    // As deep as the shipped boards go: 11 rows, tiles on the first and the last.
    UseLevels("deep_levels");
    for (const auto& [width, height] : {std::pair{540, 960}, {720, 960}, {540, 1170}, {768, 1024}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        Backend().Resize(width, height);
        Play(1, 1);
        float lowestTile = 0;
        for (TileGUI* tile : BoardTiles()) {
            const Vector3 foot =
                tile->transform().position() - Vector3{0, TileDefinition::TileSize * 0.5f + 0.1f, 0};
            lowestTile = std::max(lowestTile, Camera::main()->WorldToScreenPoint(foot).y);
        }
        ASSERT_GT(lowestTile, 0);
        for (const char* name : {"RewindATile", "UseAHint", "ReloadLevel"}) {
            GameObject* button = World::Current().Find(name);
            ASSERT_NE(button, nullptr) << name;
            float top = button->GetComponent<RectTransform>()->ScreenRect().yMin();
            if (Transform* count = button->transform().Find("Count"))
                top = std::min(top, count->gameObject()->GetComponent<RectTransform>()->ScreenRect().yMin());
            EXPECT_LT(lowestTile, top) << name << ": tiles under the button";
        }
    }
}

TEST_F(BoardPresentationTest, TheTraySlidesInFromAboveWhenTheIntroEndsAndPlayStartsWhenItHasArrived) {
    Load(1, 6);  // two layers: the intro takes 0.8 s
    Transform& tray = Stack()->transform();
    // The reference line of a 4 x 3 level is at y = 0.
    EXPECT_NEAR(tray.position().y, 3 * GameplayDefinition::TileStackCenterOffset, 1e-4f);
    EXPECT_NEAR(tray.position().x, 1.8f, 1e-4f);
    Frames(47);  // 0.8 s after the load, the slide begins
    EXPECT_NEAR(tray.position().y, 3 * GameplayDefinition::TileStackCenterOffset, 1e-4f);
    Frames(2);
    EXPECT_LT(tray.position().y, 3 * GameplayDefinition::TileStackCenterOffset);
    EXPECT_FALSE(Gameplay()->IsPlaying());
    Frames(21);  // 0.35 s of slide
    EXPECT_NEAR(tray.position().y, GameplayDefinition::TileStackCenterOffset, 1e-4f);
    Frames(10);
    EXPECT_TRUE(Gameplay()->IsPlaying());
}

TEST_F(BoardPresentationTest, AFingerPicksOnlyTheFreeTileItIsLiftedFrom) {
    Play(1, 6);
    // Tile 12 on layer 2 covers tiles 0, 1, 4 and 5; the top row, 8 to 11, is free.
    TileGUI *cover = Tile(12), *covered = Tile(0), *free = Tile(8), *other = Tile(10);
    ASSERT_TRUE(cover->IsPickable);
    ASSERT_FALSE(covered->IsPickable);
    ASSERT_TRUE(free->IsPickable && other->IsPickable);
    const int freeOrder = free->CurrentSortingOrder();

    // Pressed on a free tile: it grows and comes to the front while the finger rests there.
    Hold(ScreenOf(free));
    EXPECT_TRUE(Highlighted(free));
    EXPECT_EQ(free->CurrentSortingOrder(), Gameplay()->TileGUISortingOrder);
    Hold(ScreenOf(free));
    EXPECT_TRUE(Highlighted(free));

    // Slid onto a covered tile and lifted there: no pick, and the first tile is back as it was.
    const Vector2 coveredOnly = ScreenOf(covered) + (ScreenOf(covered) - ScreenOf(cover)) * 0.4f;
    Hold(coveredOnly);
    EXPECT_FALSE(Highlighted(free));
    EXPECT_EQ(free->CurrentSortingOrder(), freeOrder);
    EXPECT_FALSE(Highlighted(covered));
    Lift(coveredOnly);
    Frames(5);
    EXPECT_TRUE(StackTiles().empty());
    EXPECT_FALSE(WasRaised("PickATile", loadFrame));

    // Pressed on one free tile, slid to another and lifted: the second is picked, the first is not.
    Hold(ScreenOf(free));
    Hold(ScreenOf(other));
    EXPECT_FALSE(Highlighted(free));
    EXPECT_TRUE(Highlighted(other));
    Lift(ScreenOf(other));
    EXPECT_EQ(FramesOf("PickATile", loadFrame).size(), 1u);
    EXPECT_FALSE(other->IsInBoard());
    EXPECT_TRUE(free->IsInBoard());
    EXPECT_EQ(free->transform().localScale, GameplayDefinition::TileNormalScale);

    // Slid off the board altogether and lifted: nothing.
    Hold(ScreenOf(free));
    Hold({2, 2});
    EXPECT_FALSE(Highlighted(free));
    Lift({2, 2});
    Frames(40);
    EXPECT_EQ(FramesOf("PickATile", loadFrame).size(), 1u);
    EXPECT_EQ(Ids(StackTiles()), std::vector<int>{10});
}
