// The window draws only what changed: an unchanged frame draws nothing, any visible change draws,
// and a change drawn in its areas only gives the same pixels as drawing the whole frame.
#include <functional>
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "platform/device/Screen.h"
#include "platform/engine/Tween.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// Handles to the objects that the tests change after Build has made them. They are plain pointers,
// so one must not be used after its object is destroyed.
struct Scene {
    GameObject* board = nullptr;
    std::vector<SpriteRenderer*> tiles;
    SpriteRenderer* lone = nullptr;
    Image* bar = nullptr;
    Text* label = nullptr;
    GameObject* badge = nullptr;
    SpritePtr other;
};

// A board of scaled tiles in two layers, a lone sprite, and a canvas with a filled bar, a label and
// a badge: the kinds of quads a game screen is made of.
Scene Build() {
    Scene scene;
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<Camera>()->orthographicSize = 5;
    // All tiles share this one sprite, so giving one tile scene.other changes that tile alone.
    const SpritePtr tile = Sprite::Shape(120, 130, 100, 16);
    scene.other = Sprite::Shape(120, 130, 100, 40);
    scene.board = GameObject::Create("Board");
    int order = 0;
    for (int layer = 0; layer < 2; ++layer)
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                GameObject* o = GameObject::Create("Tile", scene.board);
                // The second layer sits half a step to the right and up: x runs from -1.8 to 1.8
                // in the first layer and from -1.2 to 2.4 in the second.
                o->transform().localPosition = {-1.8f + 1.2f * x + 0.6f * layer,
                                                -2 + 1.3f * y + 0.65f * layer, 0};
                o->transform().localScale = {0.8f, 0.8f, 1};
                auto* r = o->AddComponent<SpriteRenderer>();
                r->sprite = tile;
                // Orders run from 0 to 31 in creation order, so a tile's index in scene.tiles is
                // also its sorting order: 0 to 15 are the lower layer, 16 to 31 the upper. The
                // lone sprite at 100 is above them all.
                r->sortingOrder = order++;
                r->color = layer == 0 ? Color{0.5f, 0.6f, 0.7f} : Color{1, 0.9f, 0.8f};
                scene.tiles.push_back(r);
            }
    GameObject* lone = GameObject::Create("Lone");
    lone->transform().localPosition = {1.5f, 3.5f, 0};
    scene.lone = lone->AddComponent<SpriteRenderer>();
    scene.lone->sprite = Sprite::Shape(50, 50, 100, 25);
    scene.lone->color = Color{0.9f, 0.3f, 0.2f};
    scene.lone->sortingOrder = 100;

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    auto element = [&](Vector2 position, Vector2 size) {
        GameObject* o = GameObject::Create("Element", canvas);
        auto* rt = o->AddComponent<RectTransform>();
        // Both anchors meet at the top centre, so positions count down from the top edge with
        // negative y, and sizeDelta is the element's full size.
        rt->anchorMin = rt->anchorMax = {0.5f, 1};
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return o;
    };
    scene.bar = element({0, -120}, {800, 60})->AddComponent<Image>();
    scene.bar->color = Color{0.2f, 0.8f, 0.3f};
    scene.bar->type = Image::Type::Filled;
    scene.bar->fillAmount = 0.5f;
    scene.label = element({-200, -250}, {500, 120})->AddComponent<Text>();
    scene.label->text = "Level 7";
    scene.label->fontSize = 70;
    scene.badge = element({300, -250}, {120, 120});
    scene.badge->AddComponent<Image>()->sprite = Sprite::Shape(120, 120, 100, 60);
    return scene;
}

// Packs the screen row by row into 24-bit values without alpha. The row order lets Difference turn
// an index back into x and y with the width alone.
std::vector<uint32_t> Pixels(const HeadlessBackend& backend) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < backend.height(); ++y)
        for (int x = 0; x < backend.width(); ++x) {
            const Color c = backend.ReadPixel(x, y);
            pixels.push_back(static_cast<uint32_t>(c.r * 255) << 16 | static_cast<uint32_t>(c.g * 255) << 8 |
                             static_cast<uint32_t>(c.b * 255));
        }
    return pixels;
}

// Empty when equal, else how many pixels differ and where the first is.
std::string Difference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int width) {
    if (a.size() != b.size()) return "different sizes";
    std::size_t count = 0, first = 0;
    // The count goes up only for differing pixels, because && skips its right side when the two
    // are equal. The old value is 0 just once, so first keeps the earliest difference.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && count++ == 0) first = i;
    if (count == 0) return {};
    return std::to_string(count) + " pixels differ, the first at " + std::to_string(first % width) + ", " +
           std::to_string(first / width);
}

class RedrawTest : public PlatformTest {
  protected:
    // Pixels makes one call per pixel: 230,400 at this size, against 2,073,600 at the fixture's
    // default.
    void SetUp() override { Restart(360, 640); }
};

}  // namespace

TEST_F(RedrawTest, EveryVisibleChangeDrawsAndNothingElseDoes) {
    Scene scene = Build();
    // Changes that keep the same quads are drawn in their areas; ones that add or remove quads, or
    // move everything, are drawn whole.
    struct Change {
        std::string name;
        std::function<void()> apply;
        // The expected way of drawing: true for areas only, false for the whole frame.
        bool inAreas;
    };
    // The changes run in this order on one scene and add up. The badge must be switched off before
    // it can be switched on, and nothing after "destroyed" may touch tiles[31].
    const std::vector<Change> changes = {
        {"position", [&] { scene.tiles[5]->transform().localPosition.x += 0.05f; }, true},
        {"parent's scale",
         [&] {
             // Every tile is a child of the board, so this one change moves all 32 of them.
             scene.board->transform().localScale = {1.02f, 1.02f, 1};
         },
         false},
        {"rotation", [&] { scene.lone->transform().localRotationZ = 10; }, true},
        {"sprite", [&] { scene.tiles[20]->sprite = scene.other; }, true},
        {"tint", [&] { scene.tiles[3]->color.g = 0.2f; }, true},
        {"fade", [&] { scene.lone->color.a = 0.5f; }, true},
        {"order", [&] { scene.tiles[0]->sortingOrder = 50; }, false},
        {"flip", [&] { scene.lone->flipX = true; }, true},
        {"text", [&] { scene.label->text = "Level 8"; }, true},
        {"fill", [&] { scene.bar->fillAmount = 0.75f; }, true},
        {"ui colour",
         [&] {
             scene.bar->color = Color{0.8f, 0.2f, 0.3f};
         },
         true},
        {"object switched off", [&] { scene.badge->SetActive(false); }, false},
        {"object switched on", [&] { scene.badge->SetActive(true); }, false},
        {"renderer disabled", [&] { scene.tiles[30]->SetEnabled(false); }, false},
        {"destroyed", [&] { GameObject::Destroy(scene.tiles[31]->gameObject()); }, false},
        {"camera", [&] { Camera::main()->orthographicSize = 5.5f; }, false},
    };
    // The world is stepped before each check, so a change is judged after a normal frame has
    // passed over it.
    backend->RunFrame();
    ASSERT_TRUE(backend->RenderIfChanged().drawn) << "the first frame";
    // Pictures drawn at one size are resampled from the second frame on; start from there.
    Graphics::Invalidate();
    ASSERT_TRUE(backend->RenderIfChanged().whole);
    for (const auto& [name, change, inAreas] : changes) {
        backend->RunFrame();
        // Proves that the previous change left nothing to draw, so the draw checked below can only
        // come from this one.
        EXPECT_FALSE(backend->RenderIfChanged().drawn) << "nothing changed before: " << name;
        change();
        backend->RunFrame();
        const Graphics::Redraw redraw = backend->RenderIfChanged();
        ASSERT_TRUE(redraw.drawn) << name;
        EXPECT_EQ(redraw.whole, !inAreas) << name;
        // A frame drawn whole has no partial picture to compare.
        if (redraw.whole) continue;
        // Drawn in its areas, the frame must be what drawing it whole makes.
        const std::vector<uint32_t> drawn = Pixels(*backend);
        // The partial picture was copied just above because this forced redraw replaces it on the
        // screen.
        Graphics::Invalidate();
        ASSERT_TRUE(backend->RenderIfChanged().whole);
        EXPECT_EQ(Difference(drawn, Pixels(*backend), backend->width()), "") << name;
    }
    // A change undone within the frame shows nothing new.
    scene.lone->color.r = 0;
    // 0.9 is the red that Build gave the sprite; the fade changed only its alpha. No frame runs
    // between the two assignments.
    scene.lone->color.r = 0.9f;
    backend->RunFrame();
    EXPECT_FALSE(backend->RenderIfChanged().drawn);
    // A new screen size is a new frame.
    backend->Resize(400, 640);
    backend->RunFrame();
    EXPECT_TRUE(backend->RenderIfChanged().whole);
}

// Follows a sprite through a short move and checks every partly drawn frame twice: its areas must
// be small, and its pixels must match a whole redraw.
TEST_F(RedrawTest, AMovingSpriteRedrawsOnlyAroundItsOldAndNewPlace) {
    Scene scene = Build();
    backend->RunFrame();
    ASSERT_TRUE(backend->RenderIfChanged().whole);
    Graphics::Invalidate();
    ASSERT_TRUE(backend->RenderIfChanged().whole);
    const Vector3 from = scene.lone->transform().position();
    // At 60 frames a second the move takes about 12 frames. The camera shows 10 units over 640
    // pixels, so half a unit is 32 pixels, under 3 a frame.
    Tweens::Move(scene.lone->gameObject(), from + Vector3{0.5f, 0, 0}, 0.2f);
    int framesInAreas = 0;
    // Twenty frames outlast the move, so the last ones have nothing to draw and are skipped.
    for (int frame = 0; frame < 20; ++frame) {
        backend->RunFrame();
        const Graphics::Redraw redraw = backend->RenderIfChanged();
        if (!redraw.drawn) continue;
        if (redraw.whole) continue;
        ++framesInAreas;
        long long area = 0;
        for (const RectInt& r : redraw.areas) area += static_cast<long long>(r.width) * r.height;
        // The limit is 11,520 pixels, a twentieth of the screen, for all areas of the frame
        // together.
        EXPECT_LT(area, 360 * 640 / 20) << "frame " << frame;
        const std::vector<uint32_t> drawn = Pixels(*backend);
        // Besides giving the picture to compare with, the whole redraw gives the next frame a
        // correct screen to start from, so a mismatch belongs to the frame that reports it.
        Graphics::Invalidate();
        backend->RenderIfChanged();
        ASSERT_EQ(Difference(drawn, Pixels(*backend), backend->width()), "") << "frame " << frame;
    }
    // Without this lower bound the test would also pass if every frame were drawn whole and
    // skipped above.
    EXPECT_GE(framesInAreas, 10);
    backend->RunFrame();
    EXPECT_FALSE(backend->RenderIfChanged().drawn) << "still after the move";
}
