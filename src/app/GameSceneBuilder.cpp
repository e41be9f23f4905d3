#include "app/GameSceneBuilder.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "app/LayoutScenes.h"
#include "board_view/CameraManager.h"
#include "board_view/GameplayDefinition.h"
#include "board_view/InitTileStack.h"
#include "board_view/TileGUI.h"
#include "board_view/TileSpriteChanger.h"
#include "board_view/TilesHolderGUI.h"
#include "board_view/TilesPickerManager.h"
#include "core/BoardGUI.h"
#include "core/GameplayManager.h"
#include "core/StarsTimeBar.h"
#include "core/TileDefinition.h"
#include "core/TileStackGUI.h"
#include "framework/BackgroundMusic.h"
#include "framework/ObjectPool.h"
#include "framework/SoundManager.h"
#include "platform/device/Screen.h"
#include "platform/engine/Time.h"
#include "platform/gfx/BoxCollider2D.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialTileGUI.h"
#include "ui/ChangeBackgroundSkin.h"
#include "ui/GameScene.h"
#include "ui/NormalButton.h"
#include "ui/SafeAreaTop.h"

namespace GameSceneBuilder {
namespace {

// The art is drawn at 160 px for one 1.2-unit board cell.
constexpr float kPixelsPerUnit = 160.0f / TileDefinition::TileSize;
const Color kInk = Color::FromBytes(255, 250, 235);
const Color kShadow = Color::FromBytes(30, 50, 60);

SpritePtr LoadSprite(const std::string& path, Vector2 pivot = {0.5f, 0.5f}) {
    std::string error;
    SpritePtr sprite = Sprite::Load(path, kPixelsPerUnit, &error);
    if (!sprite) {
        // Plain shapes stand in for a missing picture, so the scene still plays.
        sprite = Sprite::Shape(160, 160, kPixelsPerUnit, 24);
    }
    sprite->pivot = pivot;
    return sprite;
}

// Keeps a sprite filling the camera's view behind everything.
class FitToCamera : public Component {
  protected:
    void LateUpdate() override {
        Camera* camera = Camera::main();
        auto* renderer = GetComponent<SpriteRenderer>();
        if (!camera || !renderer || !renderer->sprite) return;
        const Vector2 base = renderer->sprite->size();
        const float height = camera->orthographicSize * 2;
        const float width = height * camera->aspect();
        const float s = std::max(width / base.x, height / base.y);
        transform().localScale = {s, s, 1};
        const Vector3 c = camera->transform().position();
        transform().SetPosition({c.x, c.y, 0});
    }
};

RectTransform* UI(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pivot,
                  Vector2 position, Vector2 size) {
    GameObject* o = GameObject::Create(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

Image* AddImage(RectTransform* rt, const std::string& sprite, bool catchesTouches = false) {
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->sprite = LoadSprite(sprite);
    image->raycastTarget = catchesTouches;
    return image;
}

Text* AddText(RectTransform* rt, const std::string& text, int size, bool bold = true,
              TextAnchor alignment = TextAnchor::MiddleCenter, Color color = kInk) {
    auto* label = rt->gameObject()->AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->bold = bold;
    label->alignment = alignment;
    label->color = color;
    label->raycastTarget = false;
    return label;
}

Prefab TilePrefab(TileType type) {
    const std::string name(EnumName(type));
    return Prefab{name, [name](GameObject& o) {
                      o.layer = std::string(TileDefinition::LayerMaskName);
                      auto* renderer = o.AddComponent<SpriteRenderer>();
                      renderer->sortingLayerName = "Tiles";
                      auto* collider = o.AddComponent<BoxCollider2D>();
                      collider->size = {TileDefinition::TileSize * 0.95f, TileDefinition::TileSize * 0.95f};
                  }};
}

Prefab HolderPrefab() {
    return Prefab{"TilesHolder", [](GameObject& o) { o.AddComponent<TilesHolderGUI>(); }};
}

// The red badge in a booster button's corner with the count it shows.
Text* CountBadge(GameObject* button) {
    RectTransform* badge = UI("Count", button, {1, 1}, {0.5f, 0.5f}, {-18, -14}, {78, 78});
    Image* back = badge->gameObject()->AddComponent<Image>();
    back->sprite = Sprite::Shape(78, 78, 100, 39);
    back->color = Color::FromBytes(214, 64, 69);
    back->raycastTarget = false;
    return AddText(UI("Text", badge->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 2}, {78, 78}), "0", 40);
}

NormalButton* BoosterButton(GameObject* parent, const std::string& name, float x, const std::string& icon,
                            Text** countLabel) {
    RectTransform* rt = UI(name, parent, {0.5f, 0}, {0.5f, 0}, {x, 40}, {230, 190});
    Image* back = AddImage(rt, "sprites/ui/Button.png", true);
    back->preserveAspect = false;
    auto* button = rt->gameObject()->AddComponent<NormalButton>();
    // Locked until a level says otherwise.
    AddImage(UI("Usable", rt->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 8}, {130, 130}), icon)
        ->gameObject()
        ->SetActive(false);
    AddImage(UI("Locked", rt->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 8}, {120, 120}),
             "sprites/ui/IconLock.png");
    *countLabel = CountBadge(rt->gameObject());
    return button;
}

constexpr float kBoosterX[3] = {-300, 0, 300};
const Color kGold = Color::FromBytes(255, 205, 70);

// Points at what a lesson wants touched, bobbing towards it. Without a target it stays where the
// scene put it; with one it follows that world point (a tile moves while the board slides in).
class TutorialPointer : public Component {
  public:
    Vector2 basePosition;
    // The way the finger points, in canvas units.
    Vector2 direction{0, -1};
    std::function<std::optional<Vector3>()> target;

  protected:
    void LateUpdate() override {
        auto* rt = GetComponent<RectTransform>();
        if (!rt) return;
        Vector2 at = basePosition;
        if (target)
            if (auto world = target()) at = WorldToCanvas(*world, rt);
        const float away = 14 + 16 * (0.5f + 0.5f * std::sin(Time::time * 6));
        rt->anchoredPosition = {at.x - direction.x * away, at.y - direction.y * away};
    }

  private:
    // A point in the bottom-left-anchored frame of a container that fills its canvas.
    static Vector2 WorldToCanvas(Vector3 world, RectTransform* rt) {
        Camera* camera = Camera::main();
        Canvas* canvas = rt->canvas();
        if (!camera || !canvas) return {};
        const Vector3 screen = camera->WorldToScreenPoint(world);
        const float k = canvas->scaleFactor();
        return {screen.x / k, (static_cast<float>(Screen::height) - screen.y) / k};
    }
};

// The lesson tile tutorial 1 wants picked next: the left-most one still waiting on the board.
std::optional<Vector3> NextLessonTile() {
    GameplayManager* gameplay = GameplayManager::Existing();
    if (!gameplay || !gameplay->_boardGUI) return std::nullopt;
    std::optional<Vector3> best;
    for (TileGUI* view : gameplay->_boardGUI->TileGUIs()) {
        auto* lesson = dynamic_cast<TutorialTileGUI*>(view);
        const TutorialTile* tile = lesson ? lesson->OwnerTutorialTile() : nullptr;
        if (!tile || tile->TutorialTileLevel() != TutorialTileLevel::TutorialLevel1 ||
            !tile->IsPickabilityEnabled() || !view->IsPickable || !view->IsInBoard)
            continue;
        const Vector3 p = view->transform().position();
        if (!best || p.x < best->x) best = p;
    }
    return best;
}

// A pointing hand (a glyph of the game's font) whose fingertip sits at the element's pivot.
RectTransform* Hand(GameObject* parent, bool pointsUp, Vector2 anchor, Vector2 position) {
    RectTransform* rt = UI("Hand", parent, anchor, {0.5f, pointsUp ? 1.0f : 0.0f}, position, {140, 140});
    // A dark copy a little offset keeps the white hand readable on any background.
    const char* glyph = pointsUp ? "\u261D" : "\u261F";
    const TextAnchor alignment = pointsUp ? TextAnchor::UpperCenter : TextAnchor::LowerCenter;
    AddText(UI("Shadow", rt->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {6, -6}, {140, 140}), glyph, 128, true,
            alignment, kShadow);
    AddText(UI("Glyph", rt->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {140, 140}), glyph, 128, true,
            alignment, kInk);
    auto* pointer = rt->gameObject()->AddComponent<TutorialPointer>();
    pointer->basePosition = position;
    pointer->direction = {0, pointsUp ? 1.0f : -1.0f};
    return rt;
}

// The lesson's instruction on a light card.
RectTransform* Instruction(GameObject* parent, const std::string& text, Vector2 anchor, Vector2 position) {
    RectTransform* rt = UI("Instruction", parent, anchor, {0.5f, 0.5f}, position, {920, 140});
    Image* card = rt->gameObject()->AddComponent<Image>();
    // One rounded picture of the card's own size: a sliced panel shows seams at some screen scales.
    card->sprite = Sprite::Shape(920, 140, 100, 40);
    card->color = kInk;
    card->raycastTarget = false;
    Text* label = AddText(UI("Text", rt->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {860, 124}), text,
                          46, true, TextAnchor::MiddleCenter, kShadow);
    label->wrap = true;
    label->bestFit = true;
    label->bestFitMinSize = 30;
    return rt;
}

RectTransform* Stretched(const std::string& name, GameObject* parent) {
    RectTransform* rt = UI(name, parent, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    rt->Stretch();
    return rt;
}

// A tutorial's copy of a booster button: focus, plain and locked looks, then the count.
GameObject* TutorialBoosterButton(GameObject* parent, const std::string& name, float x,
                                  const std::string& icon) {
    RectTransform* rt = UI(name, parent, {0.5f, 0}, {0.5f, 0}, {x, 40}, {230, 190});
    AddImage(rt, "sprites/ui/Button.png", true);
    rt->gameObject()->AddComponent<NormalButton>();
    RectTransform* focus = UI("Focus", rt->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 8}, {164, 164});
    Image* glow = focus->gameObject()->AddComponent<Image>();
    glow->sprite = Sprite::Shape(164, 164, 100, 82);
    glow->color = kGold;
    glow->raycastTarget = false;
    AddImage(UI("Icon", focus->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {130, 130}), icon);
    // The buttons not being taught sit in shade, so the eye goes to the one in focus.
    auto shaded = [&](const std::string& look, const std::string& picture, Vector2 size) {
        RectTransform* holder = UI(look, rt->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {230, 190});
        AddImage(UI("Icon", holder->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 8}, size), picture);
        Image* shade =
            AddImage(UI("Shade", holder->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {230, 190}),
                     "sprites/ui/Button.png");
        shade->color = Color::FromBytes(0, 0, 0, 120);
    };
    shaded("Plain", icon, {130, 130});
    shaded("Locked", "sprites/ui/IconLock.png", {120, 120});
    CountBadge(rt->gameObject());
    return rt->gameObject();
}

// The tutorial flow and its overlay: a dimming sheet that takes every touch meant for the game
// screen, drawn between the ordinary tiles and the lifted ones, and above everything each lesson's
// hand and words and the lesson copies of the booster buttons.
void BuildTutorials(Canvas* contentCanvas, GameObject* tray, GameObject* helpButtons) {
    GameObject* managerObject = GameObject::Create("TutorialManager");
    auto* manager = managerObject->AddComponent<TutorialManager>();
    manager->_contentCanvas = contentCanvas;
    manager->_tileStack = tray;
    manager->_nonTutorialHelpButtonsContainer = helpButtons;

    // Above the tiles' ordinary orders and below the lifted ones, on their layer.
    GameObject* canvasObject = GameObject::Create("TutorialCanvas", managerObject);
    canvasObject->AddComponent<RectTransform>();
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->sortingLayerName = "Tiles";
    canvas->sortingOrder = GameplayDefinition::TutorialTileStackSortingOrder - 1;
    canvas->fitInside = contentCanvas->fitInside;
    manager->_tutorialCanvas = canvas;

    RectTransform* dim = Stretched("Dim", canvasObject);
    Image* dimImage = dim->gameObject()->AddComponent<Image>();
    dimImage->color = Color::FromBytes(8, 20, 26, 178);
    dimImage->raycastTarget = true;

    // The lessons' words, hands and buttons draw over everything, the lifted tiles included; they show
    // only while their lesson does.
    GameObject* contentObject = GameObject::Create("TutorialContentCanvas", managerObject);
    contentObject->AddComponent<RectTransform>();
    auto* content = contentObject->AddComponent<Canvas>();
    content->sortingLayerName = "Overlay";
    content->fitInside = contentCanvas->fitInside;

    const char* texts[4] = {
        "Tap three matching tiles\nto clear them!",
        "Oops? Tap Rewind to take the last tile back.",
        "Stuck? A hint moves a matching set for you.",
        "Tap Reload to shuffle the tiles on the board.",
    };
    Ref<GameObject>* containers[4] = {&manager->_tutorial1Container, &manager->_tutorial2Container,
                                      &manager->_tutorial3Container, &manager->_tutorial4Container};
    for (int i = 0; i < 4; ++i) {
        GameObject* container = Stretched("Tutorial" + std::to_string(i + 1), contentObject)->gameObject();
        *containers[i] = container;
        if (i == 0) {
            // Under the board, with the hand reaching up to the next lesson tile.
            Instruction(container, texts[i], {0.5f, 0.5f}, {0, -430});
            Hand(container, true, {0, 0}, {0, 0})->GetComponent<TutorialPointer>()->target = NextLessonTile;
        } else {
            // Over the booster it teaches.
            const float x = kBoosterX[i - 1];
            Instruction(container, texts[i], {0.5f, 0}, {0, 475});
            Hand(container, false, {0.5f, 0}, {x, 240});
        }
        container->SetActive(false);
    }

    GameObject* buttons = Stretched("TutorialHelpButtons", contentObject)->gameObject();
    manager->_tutorialHelpButtonsContainer = buttons;
    const char* names[3] = {"TutorialRewindButton", "TutorialHintButton", "TutorialReloadButton"};
    const char* icons[3] = {"sprites/ui/IconRewind.png", "sprites/ui/IconHint.png",
                            "sprites/ui/IconReload.png"};
    void (TutorialManager::*actions[3])() = {&TutorialManager::RewindATile, &TutorialManager::UseAHint,
                                             &TutorialManager::ReloadLevel};
    Ref<TutorialManager> self(manager);
    for (std::size_t i = 0; i < 3; ++i) {
        GameObject* button = TutorialBoosterButton(buttons, names[i], kBoosterX[i], icons[i]);
        manager->_tutorialHelpButtons[i] = button;
        button->GetComponent<NormalButton>()->onClick().AddListener([self, action = actions[i]] {
            if (self) (self.get()->*action)();
        });
    }
}

}  // namespace

void Build() {
    // Camera and background.
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().localPosition = {0, 0, -10};
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 11;
    camera->backgroundColor = Color::FromBytes(22, 62, 74);
    cameraObject->AddComponent<CameraManager>();

    GameObject* background = GameObject::Create("Background");
    auto* backgroundRenderer = background->AddComponent<SpriteRenderer>();
    backgroundRenderer->sprite = LoadSprite("sprites/ui/Background.png");
    backgroundRenderer->sortingLayerName = "Background";
    background->AddComponent<FitToCamera>();
    background->AddComponent<ChangeBackgroundSkin>();

    // Pools: one per tile type and one for the layer holders, under the pool manager.
    GameObject* pools = GameObject::Create("PoolManager");
    pools->AddComponent<PoolManager>();
    for (std::size_t i = 0; i < EnumTraits<TileType>::count; ++i) {
        const auto type = static_cast<TileType>(static_cast<int32_t>(i));
        GameObject* holder = GameObject::Create("Pool" + std::string(EnumName(type)), pools);
        auto* pool = holder->AddComponent<ObjectPoolTile>();
        pool->objectTemplate = TilePrefab(type);
        pool->objectPoolType = static_cast<TilePoolType>(static_cast<int32_t>(i));
        pool->_initCount = 6;
    }
    {
        GameObject* holder = GameObject::Create("PoolTilesHolder", pools);
        auto* pool = holder->AddComponent<ObjectPooProp>();
        pool->objectTemplate = HolderPrefab();
        pool->objectPoolType = PropPoolType::TilesHolder;
        pool->_initCount = 4;
    }

    auto* sprites = GameObject::Create("TileSpriteChanger")->AddComponent<TileSpriteChanger>();
    for (std::size_t i = 0; i < sprites->_tileSprites.size(); ++i)
        sprites->_tileSprites[i] =
            LoadSprite("sprites/tiles/Tile" + std::to_string(i + 1) + ".png", {0.5f, 100.0f / 176});

    // Board, tray and the gameplay that drives them.
    auto* board = GameObject::Create("Board")->AddComponent<BoardGUI>();
    board->tileViewFactory = &TutorialTileGUI::AddView;
    GameObject* stackObject = GameObject::Create("TileStack");
    // Out of sight until a level places it.
    stackObject->transform().localPosition = {0, 1000, 0};
    auto* stack = stackObject->AddComponent<TileStackGUI>();
    stackObject->AddComponent<InitTileStack>();
    GameObject* tray = GameObject::Create("Tray", stackObject);
    // The wells hold the whole tile, face and edge; a slot position is the centre of a tile's face.
    tray->transform().localPosition = {0, 0.1f - 26 / kPixelsPerUnit, 0};
    auto* trayRenderer = tray->AddComponent<SpriteRenderer>();
    trayRenderer->sprite = LoadSprite("sprites/ui/Tray.png");
    // On the tiles' layer below every tile, so that tutorial 1 can lift it above its overlay with them.
    trayRenderer->sortingLayerName = "Tiles";
    trayRenderer->sortingOrder = 0;

    auto* gameplay = GameObject::Create("GameplayManager")->AddComponent<GameplayManager>();
    gameplay->_boardGUI = board;
    gameplay->_tileStackGUI = stack;
    GameObject::Create("TilesPickerManager")->AddComponent<TilesPickerManager>();
    GameObject::Create("BackgroundMusic")->AddComponent<BackgroundMusic>();

    // The screen's interface.
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->sortingLayerName = TutorialManager::contentCanvasDefaultSortingLayerName;
    canvas->sortingOrder = TutorialManager::contentCanvasDefaultSortingOrder;
    // Follows the window's shape, also when it is resized while playing.
    canvas->fitInside = true;
    auto* scene = canvasObject->AddComponent<GameScene>();

    RectTransform* top = UI("TopBar", canvasObject, {0.5f, 1}, {0.5f, 1}, {0, -24}, {1040, 260});
    top->gameObject()->AddComponent<SafeAreaTop>();
    scene->_levelTitleText =
        AddText(UI("LevelTitle", top->gameObject(), {0.5f, 1}, {0.5f, 1}, {0, 0}, {520, 80}), "Level", 56);
    RectTransform* gold = UI("Gold", top->gameObject(), {0, 1}, {0, 1}, {10, -4}, {230, 72});
    Image* goldBack = gold->gameObject()->AddComponent<Image>();
    goldBack->sprite = Sprite::Shape(230, 72, 100, 36);
    goldBack->color = Color::FromBytes(12, 40, 48, 170);
    goldBack->raycastTarget = false;
    RectTransform* coin = UI("Coin", gold->gameObject(), {0, 0.5f}, {0, 0.5f}, {10, 0}, {52, 52});
    Image* coinImage = coin->gameObject()->AddComponent<Image>();
    coinImage->sprite = Sprite::Shape(52, 52, 100, 26);
    coinImage->color = Color::FromBytes(247, 196, 64);
    coinImage->raycastTarget = false;
    scene->_goldText = AddText(UI("Text", gold->gameObject(), {0, 0.5f}, {0, 0.5f}, {72, 0}, {150, 60}), "0",
                               40, true, TextAnchor::MiddleLeft);

    // Star bar: frame, draining fill, three stars.
    RectTransform* bar = UI("StarsTimeBar", top->gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -100}, {720, 72});
    AddImage(bar, "sprites/ui/StarBarFrame.png");
    RectTransform* fill = UI("Fill", bar->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {692, 44});
    Image* fillImage = AddImage(fill, "sprites/ui/StarBarFill.png");
    fillImage->type = Image::Type::Filled;
    auto* starsBar = bar->gameObject()->AddComponent<StarsTimeBar>();
    starsBar->_timeBarSliderImage = fillImage;
    const float starX[3] = {-360 + 0.2f * 720, -360 + 0.5f * 720, -360 + 0.8f * 720};
    for (int i = 0; i < 3; ++i) {
        RectTransform* panel = UI("Star" + std::to_string(i + 1), bar->gameObject(), {0.5f, 0.5f},
                                  {0.5f, 0.5f}, {starX[i], 0}, {96, 96});
        AddImage(panel, "sprites/ui/StarUnlit.png");
        AddImage(UI("Lit", panel->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {96, 96}),
                 "sprites/ui/StarLit.png");
        starsBar->_starPanels[static_cast<std::size_t>(i)] = &panel->transform();
    }

    // Intro banner: "Go!" that pops up when play begins.
    RectTransform* intro = UI("IntroBanner", canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 160});
    Text* introText =
        AddText(intro, "Go!", 120, true, TextAnchor::MiddleCenter, Color::FromBytes(255, 230, 120, 0));
    auto* animator = intro->gameObject()->AddComponent<Animator>();
    Ref<Text> introRef(introText);
    animator->AddClip("Animate", [introRef](GameObject& o) {
        std::vector<Tween*> tweens;
        if (!introRef) return tweens;
        o.transform().localScale = {0.6f, 0.6f, 1};
        Text* t = introRef.get();
        t->color.a = 0;
        tweens.push_back(Tweens::Scale(&o, {1, 1, 1}, 0.3f)->SetEase(Ease::OutBack));
        tweens.push_back(Tweens::Value(t, 0, 1, 0.2f, [introRef](float a) {
            if (introRef) introRef->color.a = a;
        }));
        tweens.push_back(Tweens::Value(t, 1, 0, 0.4f, [introRef](float a) {
                             if (introRef) introRef->color.a = a;
                         })->SetDelay(0.7f));
        return tweens;
    });
    scene->_introPlayGameAnimator = animator;

    RectTransform* message = UI("Message", canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {960, 400});
    scene->_messageText = AddText(message, "", 44, true, TextAnchor::MiddleCenter);
    scene->_messageText->wrap = true;
    RectTransform* notice = UI("Notice", canvasObject, {0.5f, 0}, {0.5f, 0}, {0, 270}, {1000, 120});
    scene->_noticeText =
        AddText(notice, "", 30, false, TextAnchor::MiddleCenter, Color::FromBytes(255, 214, 200));
    scene->_noticeText->wrap = true;

    // Boosters along the bottom, in one group that the tutorials swap for their own copies.
    RectTransform* helpButtons = UI("HelpButtons", canvasObject, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    helpButtons->Stretch();
    GameObject* helpButtonsObject = helpButtons->gameObject();
    scene->_rewindButton = BoosterButton(helpButtonsObject, "RewindButton", kBoosterX[0],
                                         "sprites/ui/IconRewind.png", &scene->_rewindTurnsText);
    scene->_hintButton = BoosterButton(helpButtonsObject, "HintButton", kBoosterX[1],
                                       "sprites/ui/IconHint.png", &scene->_hintTurnsText);
    scene->_reloadButton = BoosterButton(helpButtonsObject, "ReloadButton", kBoosterX[2],
                                         "sprites/ui/IconReload.png", &scene->_reloadTurnsText);

    BuildTutorials(canvas, tray, helpButtonsObject);
    LayoutScenes::BuildSharedPopUps(canvasObject, scene);
}

}  // namespace GameSceneBuilder
