/*
 * Checks the drawing layer from camera arithmetic to finished pixels: screen and world conversion,
 * collider hits, draw order, sprite size and tint, and pictures written and read back. The helpers
 * build sprites and a camera in the world, and a test then asks the camera or Physics2D directly,
 * or renders and reads pixels. A changed sprite shows in ReadPixel only after another Render.
 * Sorting layers and resource mounts are static, so the tests that change them restore or clear
 * them.
 */
#include <filesystem>

#include "PlatformFixture.h"
#include "platform/device/Screen.h"
#include "platform/gfx/BoxCollider2D.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Physics2D.h"
#include "platform/gfx/SortingLayer.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/io/Resources.h"

namespace {
// Makes a square centred on the given point. At 100 pixels per unit the usual 200 pixels are 2
// world units, so it reaches 1 unit to each side.
GameObject* MakeSprite(const std::string& name, Vector3 at, Color color, int order, float sizePixels = 200,
                       const std::string& layer = "Default") {
    GameObject* o = GameObject::Create(name);
    o->transform().localPosition = at;
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Shape(static_cast<int>(sizePixels), static_cast<int>(sizePixels), 100);
    r->color = color;
    r->sortingOrder = order;
    r->sortingLayerName = layer;
    return o;
}

// The size is half the visible height in world units. The tag makes this the camera that
// Camera::main prefers, and the black background gives the pixel checks a known colour where
// nothing is drawn.
Camera* MakeCamera(Vector3 at, float size) {
    GameObject* o = GameObject::Create("Main Camera");
    o->tag = "MainCamera";
    o->transform().localPosition = at;
    auto* c = o->AddComponent<Camera>();
    c->orthographicSize = size;
    c->backgroundColor = Color::black();
    return c;
}
}  // namespace

using CameraTest = PlatformTest;

TEST_F(CameraTest, ConvertsBetweenScreenAndWorldOnPhoneShapes) {
    struct Case {
        int width, height;
        float halfWidth;  // world units visible either side of the centre
    };
    // Half-height 11 everywhere; the half-width follows the aspect ratio.
    const Case cases[] = {
        {1080, 1920, 11 * 9.0f / 16}, {1080, 2340, 11 * 9.0f / 19.5f}, {1536, 2048, 11 * 3.0f / 4}};
    for (const Case& c : cases) {
        // The screen takes its new size before the camera is made and asked for its aspect.
        Restart(c.width, c.height);
        Camera* camera = MakeCamera({4.8f, 7.05f, -10}, 11);
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_FLOAT_EQ(camera->aspect(), static_cast<float>(c.width) / c.height);

        const Vector3 centre = camera->ScreenToWorldPoint({c.width / 2.0f, c.height / 2.0f, 0});
        EXPECT_NEAR(centre.x, 4.8f, 1e-4);
        EXPECT_NEAR(centre.y, 7.05f, 1e-4);
        // Screen y goes down from the top-left corner; world y goes up.
        const Vector3 topLeft = camera->ScreenToWorldPoint({0, 0, 0});
        // At 1080 x 1920 the half-width is 11 * 9 / 16 = 6.1875, so the left edge lies at 4.8 -
        // 6.1875 = -1.3875 and the top at 18.05.
        EXPECT_NEAR(topLeft.x, 4.8f - c.halfWidth, 1e-3);
        EXPECT_NEAR(topLeft.y, 7.05f + 11, 1e-3);
        const Vector3 bottomRight = camera->ScreenToWorldPoint({float(c.width), float(c.height), 0});
        EXPECT_NEAR(bottomRight.x, 4.8f + c.halfWidth, 1e-3);
        EXPECT_NEAR(bottomRight.y, 7.05f - 11, 1e-3);

        // An off-centre point sent to the screen and back must return to itself, which fails if
        // the two conversions disagree on scale, offset or the direction of y.
        const Vector3 world{3.3f, 12.9f, 0};
        const Vector3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world));
        EXPECT_NEAR(back.x, world.x, 1e-3);
        EXPECT_NEAR(back.y, world.y, 1e-3);
    }
}

TEST_F(CameraTest, MainPrefersTheTaggedActiveCamera) {
    GameObject* other = GameObject::Create("Other");
    Camera* untagged = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), untagged);
    // Made second, so it can win only by its tag and not by its age.
    Camera* tagged = MakeCamera({}, 5);
    EXPECT_EQ(Camera::main(), tagged);
    tagged->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), untagged);
}

using RaycastTest = PlatformTest;

TEST_F(RaycastTest, HitsEveryColliderContainingThePointOnTheLayerOnly) {
    // The 120-pixel sprite and the collider are both 1.2 units wide, so a tile at scale 1 reaches
    // 0.6 from its centre.
    auto makeTile = [](const std::string& name, Vector3 at, const std::string& layer, int order) {
        GameObject* o = MakeSprite(name, at, Color::white(), order, 120);
        o->layer = layer;
        o->AddComponent<BoxCollider2D>()->size = {1.2f, 1.2f};
        return o;
    };
    GameObject* low = makeTile("low", {0, 0, 0}, "Tile", 10);
    GameObject* high = makeTile("high", {0.6f, 0.6f, 0}, "Tile", 12);
    GameObject* mid = makeTile("mid", {0.3f, -0.3f, 0}, "Tile", 11);
    makeTile("far", {5, 5, 0}, "Tile", 13);
    makeTile("ui", {0, 0, 0}, "UI", 50);
    GameObject* off = makeTile("off", {0, 0, 0}, "Tile", 60);
    // This tile and the disabled one lie on the same spot as "low" with the highest orders on the
    // layer, so either would head the list if it were still hit.
    off->SetActive(false);
    GameObject* disabled = makeTile("disabled", {0, 0, 0}, "Tile", 61);
    disabled->GetComponent<BoxCollider2D>()->SetEnabled(false);

    auto names = [](const std::vector<RaycastHit2D>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) out.push_back(h.gameObject()->name);
        return out;
    };
    // Topmost drawn first.
    EXPECT_EQ(names(Physics2D::RaycastAll({0.2f, 0.1f}, "Tile")),
              (std::vector<std::string>{"high", "mid", "low"}));
    // "low" covers -0.6 to 0.6 both ways, while "mid" begins at x = -0.3 and "high" at 0, so this
    // point is in "low" alone.
    EXPECT_EQ(names(Physics2D::RaycastAll({-0.5f, -0.5f}, "Tile")), (std::vector<std::string>{"low"}));
    // Edges count: the border between two touching tiles belongs to both.
    EXPECT_EQ(names(Physics2D::RaycastAll({-0.6f, 0.6f}, "Tile")), (std::vector<std::string>{"low"}));
    // Lies in the gap between "high", which ends at 1.2, and "far", which begins at 4.4.
    EXPECT_TRUE(Physics2D::RaycastAll({2.5f, 2.5f}, "Tile").empty());
    EXPECT_EQ(names(Physics2D::RaycastAll({0, 0}, "UI")), (std::vector<std::string>{"ui"}));
    EXPECT_TRUE(Physics2D::RaycastAll({0, 0}, "Nothing").empty());

    // Colliders follow their object's world position and scale, through the parent.
    GameObject* holder = GameObject::Create("holder");
    // The parent is still at the origin here, so "low" stays in place until the next line carries
    // it to x = 10, where it covers 9.4 to 10.6.
    low->transform().SetParent(&holder->transform());
    holder->transform().localPosition = {10, 0, 0};
    EXPECT_EQ(names(Physics2D::RaycastAll({10.5f, -0.5f}, "Tile")), (std::vector<std::string>{"low"}));
    // The point tried is the tile's own centre: with no area left even that must miss, although
    // edges count on a full-sized tile.
    low->transform().localScale = Vector3::zero();
    EXPECT_TRUE(Physics2D::RaycastAll({10, 0}, "Tile").empty()) << "a tile shrunk away is not hit";
    (void)high;
    (void)mid;
}

using SpriteRenderTest = PlatformTest;

TEST_F(SpriteRenderTest, HigherOrderDrawsOnTopRegardlessOfCreation) {
    // Twice 9.6 is 19.2 units over 1920 pixels, which is where the 100 comes from.
    MakeCamera({0, 0, -10}, 9.6f);  // 100 pixels per unit on a 1920-pixel-high screen
    const Color red{1, 0, 0}, green{0, 1, 0}, blue{0, 0, 1};
    GameObject* a = MakeSprite("a", {0, 0, 0}, red, 5);
    MakeSprite("b", {0.5f, 0, 0}, green, 3);  // made later, lower order: under a
    ASSERT_TRUE(backend->Render());
    // Screen centre is (540, 960); a covers x 440..640, b covers 490..690.
    EXPECT_TRUE(Near(backend->ReadPixel(560, 960), red)) << backend->ReadPixel(560, 960);
    // The three points that follow are covered by b alone, by a alone and by nothing.
    EXPECT_TRUE(Near(backend->ReadPixel(670, 960), green));
    EXPECT_TRUE(Near(backend->ReadPixel(450, 960), red));
    EXPECT_TRUE(Near(backend->ReadPixel(100, 100), Color::black()));

    // Puts a below b's order of 3 without making either anew: the order is read at each render.
    a->GetComponent<SpriteRenderer>()->sortingOrder = 1;
    backend->Render();
    EXPECT_TRUE(Near(backend->ReadPixel(560, 960), green));

    // Equal order: the later made draws on top; a later sorting layer beats any order.
    MakeSprite("c", {0, 0, 0}, blue, 3);
    backend->Render();
    EXPECT_TRUE(Near(backend->ReadPixel(560, 960), blue));
    // a still has the lowest order of the three, so only its layer can bring it to the top.
    a->GetComponent<SpriteRenderer>()->sortingLayerName = "Tiles";
    backend->Render();
    EXPECT_TRUE(Near(backend->ReadPixel(560, 960), red));
}

TEST_F(SpriteRenderTest, SizeFollowsPixelsPerUnitScaleAndTint) {
    MakeCamera({0, 0, -10}, 9.6f);
    GameObject* o = MakeSprite("tile", {0, 0, 0}, Color{0.5f, 0.5f, 0.5f}, 0, 100);
    auto* r = o->GetComponent<SpriteRenderer>();
    EXPECT_FLOAT_EQ(r->size().x, 1.0f);
    o->transform().localScale = {1.5f, 1.5f, 1};
    EXPECT_FLOAT_EQ(r->size().x, 1.5f);
    backend->Render();
    // 150 pixels wide around x = 540.
    EXPECT_TRUE(Near(backend->ReadPixel(540 - 70, 960), Color{0.5f, 0.5f, 0.5f}));
    // The tile covers x 465 to 615: 470 is just inside and 460 just outside, which pins its width
    // to within a few pixels.
    EXPECT_TRUE(Near(backend->ReadPixel(540 - 80, 960), Color::black()));
    // A transparent tint or an inactive object draws nothing.
    r->color.a = 0;
    backend->Render();
    EXPECT_TRUE(Near(backend->ReadPixel(540, 960), Color::black()));
}

TEST_F(SpriteRenderTest, PicturesLoadFromPngAndScreenshotsAreWritten) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("brindlemoor-gfx-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "sprites");
    MakeCamera({0, 0, -10}, 9.6f);
    MakeSprite("square", {0, 0, 0}, Color{1, 0.5f, 0}, 0, 400);
    std::string error;
    ASSERT_TRUE(backend->SaveScreenshot((dir / "sprites" / "shot.png").string(), &error)) << error;

    // From here "sprites/shot.png" leads to the file just written, so the picture is loaded by a
    // resource name as in the game.
    Resources::Mount("sprites", dir / "sprites");
    const auto sprite = Sprite::Load("sprites/shot.png", 100, &error);
    ASSERT_TRUE(sprite) << error;
    EXPECT_EQ(sprite->rect.width, 1080);
    EXPECT_EQ(sprite->rect.height, 1920);
    // 1920 pixels at 100 per unit.
    EXPECT_FLOAT_EQ(sprite->size().y, 19.2f);
    // the pixels read back as 0xRRGGBBAA: the orange square in the middle, the black clear colour at
    // the corner, nothing outside the picture
    const uint32_t centre = sprite->texture->PixelAt(540, 960);
    EXPECT_EQ(centre >> 24, 0xFFu);
    // Half green is 127.5 of 255, so rounding either way has to pass.
    EXPECT_NEAR(static_cast<int>((centre >> 16) & 0xFF), 128, 2);
    EXPECT_EQ((centre >> 8) & 0xFF, 0u);
    EXPECT_EQ(centre & 0xFF, 0xFFu);
    EXPECT_EQ(sprite->texture->PixelAt(0, 0), 0x000000FFu);
    // The last column is 1079. Outside the picture the value is 0 with no alpha, which differs
    // from the opaque black 0x000000FF inside it.
    EXPECT_EQ(sprite->texture->PixelAt(1080, 5), 0u);
    EXPECT_EQ(sprite->texture->PixelAt(-1, 5), 0u);
    EXPECT_FALSE(Sprite::Load("sprites/missing.png", 100, &error));
    EXPECT_NE(error.find("missing.png"), std::string::npos) << error;
    // Mounts outlive the test, so this one goes before the folder it points to is removed.
    Resources::ClearMounts();
    std::filesystem::remove_all(dir);
}

// "Default" sits in the middle of the list, so an unknown name that fell to the first or last
// place would be noticed.
TEST(SortingLayerTest, OrderIsConfigurableAndUnknownNamesSortAsDefault) {
    const auto saved = SortingLayer::layers();
    SortingLayer::SetLayers({"Back", "Default", "Front"});
    EXPECT_LT(SortingLayer::GetLayerValueFromName("Back"), SortingLayer::GetLayerValueFromName("Front"));
    EXPECT_EQ(SortingLayer::GetLayerValueFromName("Nope"), SortingLayer::GetLayerValueFromName("Default"));
    SortingLayer::SetLayers(saved);
}

TEST(ExitTest, LeavingWithLiveObjectsTearsDownCleanly) {
    // The game may end without clearing its world: statics then go in any order.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in a child process, since std::exit would end the whole test run. That call
    // does not destroy the locals, so the backend and the objects are still there when the statics
    // go; a crash on the way out spoils the expected exit code 0.
    EXPECT_EXIT(
        {
            HeadlessBackend backend(64, 64);
            GameObject::Create("camera")->AddComponent<Camera>();
            GameObject* o = GameObject::Create("tile");
            o->AddComponent<SpriteRenderer>()->sprite = Sprite::Shape(10, 10);
            o->AddComponent<BoxCollider2D>();
            backend.Render();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// The rectangle is in world units with y going up, so yMax is the top of the screen. Here it is 2
// * 13 = 26 high and 26 * 1080 / 2340 = 12 wide, from x = -5 to 7 around the camera at (1, 2).
TEST_F(CameraTest, ViewRectCoversTheScreen) {
    Restart(1080, 2340);
    Camera* camera = MakeCamera({1, 2, -10}, 13);
    const Rect view = camera->ViewRect();
    const Vector3 topLeft = camera->ScreenToWorldPoint({0, 0, 0});
    EXPECT_NEAR(view.xMin(), topLeft.x, 1e-4);
    EXPECT_NEAR(view.yMax(), topLeft.y, 1e-4);
    EXPECT_NEAR(view.height, 26, 1e-4);
    EXPECT_NEAR(view.width, 26 * 1080 / 2340.0f, 1e-3);
}
