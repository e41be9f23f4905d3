#include "app/GameSceneBuilder.h"

#include <string>

#include "board_view/CameraManager.h"
#include "board_view/TileGUI.h"
#include "board_view/TileSpriteChanger.h"
#include "board_view/TilesHolderGUI.h"
#include "board_view/TilesPickerManager.h"
#include "core/BoardGUI.h"
#include "core/GameplayManager.h"
#include "core/StarsTimeBar.h"
#include "core/TileDefinition.h"
#include "core/TileStackGUI.h"
#include "framework/ObjectPool.h"
#include "framework/SoundManager.h"
#include "platform/device/Screen.h"
#include "platform/gfx/BoxCollider2D.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/GameScene.h"
#include "ui/NormalButton.h"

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
    RectTransform* badge = UI("Count", rt->gameObject(), {1, 1}, {0.5f, 0.5f}, {-18, -14}, {78, 78});
    Image* badgeBack = badge->gameObject()->AddComponent<Image>();
    badgeBack->sprite = Sprite::Shape(78, 78, 100, 39);
    badgeBack->color = Color::FromBytes(214, 64, 69);
    badgeBack->raycastTarget = false;
    *countLabel =
        AddText(UI("Text", badge->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 2}, {78, 78}), "0", 40);
    return button;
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
    GameObject* stackObject = GameObject::Create("TileStack");
    // Out of sight until a level places it.
    stackObject->transform().localPosition = {0, 1000, 0};
    auto* stack = stackObject->AddComponent<TileStackGUI>();
    stackObject->AddComponent<InitTileStack>();
    GameObject* tray = GameObject::Create("Tray", stackObject);
    tray->transform().localPosition = {0, 0.1f, 0};
    auto* trayRenderer = tray->AddComponent<SpriteRenderer>();
    trayRenderer->sprite = LoadSprite("sprites/ui/Tray.png");
    trayRenderer->sortingLayerName = "Board";

    auto* gameplay = GameObject::Create("GameplayManager")->AddComponent<GameplayManager>();
    gameplay->_boardGUI = board;
    gameplay->_tileStackGUI = stack;
    GameObject::Create("TilesPickerManager")->AddComponent<TilesPickerManager>();
    GameObject::Create("BackgroundMusic")->AddComponent<BackgroundMusic>();

    // The screen's interface.
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->matchWidthOrHeight = Screen::aspect() < 0.5625f ? 0.0f : 1.0f;
    auto* scene = canvasObject->AddComponent<GameScene>();

    RectTransform* top = UI("TopBar", canvasObject, {0.5f, 1}, {0.5f, 1}, {0, -24}, {1040, 260});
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

    // Boosters along the bottom.
    scene->_rewindButton = BoosterButton(canvasObject, "RewindButton", -300, "sprites/ui/IconRewind.png",
                                         &scene->_rewindTurnsText);
    scene->_hintButton =
        BoosterButton(canvasObject, "HintButton", 0, "sprites/ui/IconHint.png", &scene->_hintTurnsText);
    scene->_reloadButton = BoosterButton(canvasObject, "ReloadButton", 300, "sprites/ui/IconReload.png",
                                         &scene->_reloadTurnsText);
    (void)kShadow;
}

}  // namespace GameSceneBuilder
