// Draws a small board with a tray, a title, a star bar and a button headless, taps the button, and
// saves the picture: a quick look at the drawing layer without a window.
//   brindlemoor-demo [picture.png] [width height]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/device/AppInfo.h"
#include "platform/engine/World.h"
#include "platform/gfx/BoxCollider2D.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
// Six entries, matching the remainder by 6 with which Tile picks one, so kinds may run on past the
// end: kind 7 gets the second colour.
const Color kTileColours[] = {Color::FromBytes(239, 83, 80),  Color::FromBytes(255, 167, 38),
                              Color::FromBytes(255, 238, 88), Color::FromBytes(102, 187, 106),
                              Color::FromBytes(66, 165, 245), Color::FromBytes(171, 71, 188)};

// Builds a face with a smaller picture as its child, so the picture moves along with the tile.
// Both get the same sorting order, and callers give each tile an order of its own to settle which
// tile lies on top.
GameObject* Tile(const SpritePtr& face, const SpritePtr& mark, Vector3 at, int kind, int order,
                 bool covered) {
    GameObject* tile = GameObject::Create("Tile");
    tile->layer = "Tile";
    tile->transform().localPosition = at;
    auto* r = tile->AddComponent<SpriteRenderer>();
    r->sprite = face;
    r->sortingLayerName = "Tiles";
    r->sortingOrder = order;
    // A covered tile is dimmed by halving: white becomes mid grey here, and the picture's colour
    // is halved channel by channel below.
    r->color = covered ? Color{0.5f, 0.5f, 0.5f} : Color::white();
    // As wide as the grid step of 1.2 in main, so neighbouring tiles touch without overlapping.
    tile->AddComponent<BoxCollider2D>()->size = {1.2f, 1.2f};
    GameObject* picture = GameObject::Create("Picture", tile);
    auto* p = picture->AddComponent<SpriteRenderer>();
    p->sprite = mark;
    p->sortingLayerName = "Tiles";
    p->sortingOrder = order;
    const Color c = kTileColours[kind % 6];
    p->color = covered ? Color{c.r * 0.5f, c.g * 0.5f, c.b * 0.5f} : c;
    return tile;
}

template <class T>
T* Element(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* o = GameObject::Create(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    // Both anchors are one point, so sizeDelta is the element's size itself and not a difference
    // from its parent's.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return o->AddComponent<T>();
}

// Fills its parent and returns the text, so callers can still set the alignment or change the
// words later.
Text* Label(GameObject* parent, const std::string& text, int size, bool bold, Color colour) {
    GameObject* o = GameObject::Create("Label", parent);
    o->AddComponent<RectTransform>()->Stretch();
    auto* label = o->AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->bold = bold;
    label->color = colour;
    return label;
}
}  // namespace

int main(int argc, char** argv) {
    // Asked before the test for a leading dash below, which would otherwise take --version for an
    // unknown option.
    if (argc > 1 && std::string(argv[1]) == "--version") {
        std::fputs(AppInfo::VersionLine("brindlemoor-demo").c_str(), stdout);
        return 0;
    }
    // Anything that starts with a dash ends here, so a picture's name cannot begin with one.
    // Asking for help exits with 0, an unknown option with 2.
    if (argc > 1 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h" || argv[1][0] == '-')) {
        std::printf(
            "usage: brindlemoor-demo [OUT.png [WIDTH HEIGHT]] | --help | --version\n"
            "Renders a small scene of sprites, text and a tapped button headless to a PNG.\n");
        return std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h" ? 0 : 2;
    }
    const std::string out = argc > 1 ? argv[1] : "brindlemoor-demo.png";
    // Width and height count only as a pair; with fewer arguments both keep their defaults. Text
    // that is no number becomes 0 and is turned down by the range check.
    const int width = argc > 3 ? std::atoi(argv[2]) : 540;
    const int height = argc > 3 ? std::atoi(argv[3]) : 960;
    if (width < 16 || height < 16 || width > 8192 || height > 8192) {
        std::fprintf(stderr, "brindlemoor-demo: the size must be 16 to 8192 pixels each way\n");
        return 2;
    }
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        std::fprintf(stderr, "brindlemoor-demo: the picture size must be 1 to 8192 pixels a side\n");
        return 2;
    }
    HeadlessBackend backend(width, height);
    if (!backend.ok()) {
        std::fprintf(stderr, "brindlemoor-demo: %s\n", backend.error().c_str());
        return 1;
    }

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().localPosition = {0, 1.5f, -10};
    auto* camera = cameraObject->AddComponent<Camera>();
    // Half the visible height in world units: around y 1.5 the view runs from -9.5 to 12.5. At the
    // default 540 by 960 it reaches about 6.2 units to each side.
    camera->orthographicSize = 11;
    camera->backgroundColor = Color::FromBytes(38, 50, 56);

    const SpritePtr face = Sprite::Shape(120, 120, 100, 18);
    const SpritePtr mark = Sprite::Shape(70, 70, 100, 35);
    const SpritePtr tray = Sprite::Shape(900, 150, 100, 30);
    // Two layers: the upper one half a tile up and right, covering the tiles below it.
    int order = 10, kind = 0;
    // The 25 lower tiles take the orders 10 to 34 and the 16 upper ones 35 to 50, so the upper
    // layer draws on top. Each lower tile, even at a corner, has an upper one overlapping it, so
    // all are drawn as covered.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            Tile(face, mark, {-2.4f + 1.2f * x, -3.0f + 1.2f * y, 0}, kind++, order++, true);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            Tile(face, mark, {-1.8f + 1.2f * x, -2.4f + 1.2f * y, 0}, kind++, order++, false);
    GameObject* stack = GameObject::Create("TileStack");
    stack->transform().localPosition = {0, 6.0f, 0};
    auto* trayRenderer = stack->AddComponent<SpriteRenderer>();
    trayRenderer->sprite = tray;
    trayRenderer->color = Color::FromBytes(93, 64, 55);
    trayRenderer->sortingLayerName = "Board";
    // The orders 100 to 102 lie above those of the board. All three tiles are of kind 4, so they
    // look alike.
    for (int i = 0; i < 3; ++i) Tile(face, mark, {-3.6f + 1.2f * i, 6.1f, 0}, 4, 100 + i, false);

    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    auto* bar = Element<Image>("TopBar", canvasObject, {0.5f, 1}, {0, -90}, {1000, 140});
    bar->sprite = Sprite::Panel(40);
    bar->type = Image::Type::Sliced;
    bar->color = Color::FromBytes(0, 0, 0, 140);
    Label(bar->gameObject(), "Level 7\nMap 1", 44, true, Color::white())->alignment = TextAnchor::MiddleLeft;
    auto* starsBack = Element<Image>("StarBar", bar->gameObject(), {1, 0.5f}, {-230, 0}, {400, 40});
    starsBack->color = Color::FromBytes(255, 255, 255, 60);
    auto* stars = Element<Image>("Fill", starsBack->gameObject(), {0.5f, 0.5f}, {}, {400, 40});
    stars->type = Image::Type::Filled;
    // Has an effect only with the Filled type set above.
    stars->fillAmount = 0.65f;
    stars->color = Color::FromBytes(255, 202, 40);

    auto* buttonImage = Element<Image>("PlayButton", canvasObject, {0.5f, 0}, {0, 200}, {520, 160});
    buttonImage->sprite = Sprite::Panel(80);
    buttonImage->type = Image::Type::Sliced;
    buttonImage->color = Color::FromBytes(67, 160, 71);
    auto* button = buttonImage->gameObject()->AddComponent<Button>();
    button->pressedScale = 0.95f;
    Text* buttonLabel = Label(buttonImage->gameObject(), "Play", 64, true, Color::white());
    int taps = 0;
    // Holds references to taps and buttonLabel, so both must live as long as the button can be
    // clicked. The count also decides the exit code.
    button->onClick.AddListener([&] { buttonLabel->text = "Tapped " + std::to_string(++taps) + "x"; });

    // The new scene runs before the button's rectangle is read for the tap.
    backend.RunFrames(2);
    // Screen pixels of the button's centre: a tap there goes through the event system like a finger.
    backend.Tap(buttonImage->rectTransform()->ScreenRect().center());
    // One more frame before the picture is saved, so that it shows the label changed by the tap.
    backend.RunFrame();

    std::string error;
    if (!backend.SaveScreenshot(out, &error)) {
        std::fprintf(stderr, "brindlemoor-demo: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s: %dx%d, %d tap%s on the button\n", out.c_str(), width, height, taps,
                taps == 1 ? "" : "s");
    // Empties the scene while the backend, the sprites and the tap counter still exist; they go
    // only when main returns.
    World::Reset();
    // Exactly one tap must have arrived. None or several give exit code 1, so a script can use the
    // demo as a check of the input path.
    return taps == 1 ? 0 : 1;
}
