#include "app/GameSceneBuilder.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "board_view/BoardGUI.h"
#include "board_view/CameraManager.h"
#include "board_view/GameplayDefinition.h"
#include "board_view/GameplayManager.h"
#include "board_view/InitTileStack.h"
#include "board_view/PlayLayout.h"
#include "board_view/StarsTimeBar.h"
#include "board_view/TileGUI.h"
#include "board_view/TileSpriteChanger.h"
#include "board_view/TileStackGUI.h"
#include "board_view/TilesHolderGUI.h"
#include "board_view/TilesPickerManager.h"
#include "board_view/TrayEffects.h"
#include "core/rules/TileDefinition.h"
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
#include "progress/SavedLevelSource.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialTileGUI.h"
#include "ui/BackgroundMusic.h"
#include "ui/ChangeBackgroundSkin.h"
#include "ui/GameScene.h"
#include "ui/LayoutBuilder.h"

namespace GameSceneBuilder {
namespace {

// The art is drawn at 160 px for one 1.2-unit board cell.
constexpr float kPixelsPerUnit = 160.0f / TileDefinition::TileSize;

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

bool IsNumber(const JsonValue& v) {
    return v.kind == JsonValue::Kind::Integer || v.kind == JsonValue::Kind::Float;
}

// Points at what a lesson wants touched, bobbing towards it. Without a target it stays where the
// scene put it; with one it follows that world point (a tile moves while the board slides in).
class TutorialPointer : public Component, public ILayoutWired {
  public:
    Vector2 basePosition;
    // The way the finger points, in canvas units.
    Vector2 direction{0, -1};
    std::function<std::optional<Vector3>()> target;

    void Wire(LayoutRefs& refs) override {
        if (auto* rt = GetComponent<RectTransform>()) basePosition = rt->anchoredPosition;
        const JsonValue* d = refs.Setting("direction");
        if (!d) return;
        if (!d->IsArray() || d->items.size() != 2 || !IsNumber(d->items[0]) || !IsNumber(d->items[1])) {
            refs.Fail("", "setting \"direction\" needs two numbers;");
            return;
        }
        direction = {static_cast<float>(d->items[0].number), static_cast<float>(d->items[1].number)};
    }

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

// A lesson's words, kept clear of the board: in the room between the board and the pointing hand
// below it when they fit there, else between the tray and the board, else where the scene put them.
// A container of the screen's play controls (the boosters, their lesson copies, a lesson's hand and
// words) that stands under the tray when a landscape window puts the tray beside the board; in the
// column layout it stays where the scene put it.
class FollowTray : public Component {
  public:
    // Canvas units between the tray's bottom and the top of the boosters: room for a lesson's hand.
    static constexpr float handRoom = 200;
    // The boosters' top edge in the container, as the scene places them.
    static constexpr float boostersTop = 336;

  protected:
    void LateUpdate() override {
        auto* rt = GetComponent<RectTransform>();
        if (!rt) return;
        Vector2 offset;
        if (Screen::aspect() >= PlayLayout::landscapeAspect)
            if (auto tray = TrayOnCanvas(rt)) offset = {tray->x - tray->z, tray->y - handRoom - boostersTop};
        rt->anchoredPosition = offset;
    }

  public:
    // The tray's middle x, its bottom edge y (canvas units from the bottom left) and the canvas's
    // half width, or none outside a level.
    static std::optional<Vector3> TrayOnCanvas(RectTransform* rt) {
        Camera* camera = Camera::main();
        Canvas* canvas = rt ? rt->canvas() : nullptr;
        GameplayManager* gameplay = GameplayManager::Existing();
        if (!camera || !canvas || !gameplay || !gameplay->_tileStackGUI) return std::nullopt;
        const Vector3 p = gameplay->_tileStackGUI->transform().position();
        const float k = canvas->scaleFactor();
        const Vector3 middle = camera->WorldToScreenPoint({p.x, p.y - LessonBubbleTrayHalfHeight, 0});
        return Vector3{middle.x / k, (static_cast<float>(Screen::height) - middle.y) / k,
                       canvas->size().x / 2};
    }
    static constexpr float LessonBubbleTrayHalfHeight = 0.94f;
};

// A lesson's words, kept clear of the board: in the room between the board and the pointing hand
// below it when they fit there, else between the tray and the board, else where the scene put them.
// Beside the board (a landscape window) they stand above the tray.
class LessonBubble : public Component {
  public:
    static constexpr float gap = 16;
    // Tray's half-height in world units.
    static constexpr float trayHalfHeight = FollowTray::LessonBubbleTrayHalfHeight;

  protected:
    void Awake() override {
        if (auto* rt = GetComponent<RectTransform>()) _basePosition = rt->anchoredPosition;
    }
    void LateUpdate() override {
        auto* rt = GetComponent<RectTransform>();
        Camera* camera = Camera::main();
        Canvas* canvas = rt ? rt->canvas() : nullptr;
        GameplayManager* gameplay = GameplayManager::Existing();
        if (!rt || !camera || !canvas || !gameplay || !gameplay->_boardGUI) return;
        const float k = canvas->scaleFactor();
        // Canvas units above the canvas's bottom edge.
        const auto up = [&](float worldY) {
            return (static_cast<float>(Screen::height) - camera->WorldToScreenPoint({0, worldY, 0}).y) / k;
        };
        const float h = rt->rect().height;
        // The anchor's height above the canvas bottom (the parent may stand moved): the bubble's
        // middle is placed relative to it.
        const auto* parent = transform().parent()
                                 ? transform().parent()->gameObject()->GetComponent<RectTransform>()
                                 : nullptr;
        const Rect room = parent ? parent->CanvasRect() : Rect{0, 0, canvas->size().x, canvas->size().y};
        const float anchorY = room.y + rt->anchorMin.y * room.height;
        const auto place = [&](float centre) {
            rt->anchoredPosition = {_basePosition.x, centre - anchorY + (rt->pivot.y - 0.5f) * h};
        };
        if (Screen::aspect() >= PlayLayout::landscapeAspect && gameplay->_tileStackGUI) {
            const float trayTop = up(gameplay->_tileStackGUI->transform().position().y + trayHalfHeight);
            return place(trayTop + gap + h / 2);
        }
        std::optional<float> boardTop, boardBottom;
        for (TileGUI* view : gameplay->_boardGUI->TileGUIs()) {
            SpriteRenderer* sprite = view->spriteRenderer();
            if (!sprite || !view->IsInBoard()) continue;
            const Rect b = sprite->bounds();
            boardTop = std::max(boardTop.value_or(up(b.yMax())), up(b.yMax()));
            boardBottom = std::min(boardBottom.value_or(up(b.y)), up(b.y));
        }
        if (!boardTop) return;
        float floor = 0;
        if (Transform* p = transform().parent())
            for (Transform* sibling : p->children())
                if (sibling->gameObject()->name == "Hand")
                    if (auto* hand = sibling->gameObject()->GetComponent<RectTransform>())
                        floor = std::max(floor, hand->CanvasRect().yMax());
        float ceiling = canvas->size().y;
        if (gameplay->_tileStackGUI)
            ceiling = up(gameplay->_tileStackGUI->transform().position().y - trayHalfHeight);
        if (*boardBottom - floor >= h + 2 * gap)
            place((*boardBottom + floor) / 2);
        else if (ceiling - *boardTop >= h + 2 * gap)
            place((ceiling + *boardTop) / 2);
        else
            place(anchorY + _basePosition.y);
    }

  private:
    Vector2 _basePosition;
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
            !tile->IsPickabilityEnabled() || !gameplay->IsPickable(view->slotIndex))
            continue;
        const Vector3 p = view->transform().position();
        if (!best || p.x < best->x) best = p;
    }
    return best;
}

void RegisterComponents() {
    auto add = [](const char* name, auto make) {
        if (!LayoutBuilder::HasComponent(name))
            LayoutBuilder::RegisterComponent(name, [make](GameObject& o) -> Component* { return make(o); });
    };
    add("StarsTimeBar", [](GameObject& o) { return o.AddComponent<StarsTimeBar>(); });
    add("TutorialManager", [](GameObject& o) { return o.AddComponent<TutorialManager>(); });
    add("TutorialPointer", [](GameObject& o) { return o.AddComponent<TutorialPointer>(); });
    add("LessonBubble", [](GameObject& o) { return o.AddComponent<LessonBubble>(); });
    add("FollowTray", [](GameObject& o) { return o.AddComponent<FollowTray>(); });
}

}  // namespace

void Build() {
    // The world: camera, board, tray and the gameplay that drives them.
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().localPosition = {0, 0, -10};
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->backgroundColor = Color::FromBytes(22, 62, 74);
    auto* fit = cameraObject->AddComponent<CameraManager>();
    fit->_defaultOrthographicSize = GameSceneBuilder::GameSceneCameraHalfHeight;
    fit->_desiredAspectRatio = GameSceneBuilder::GameSceneDesignedAspect;
    camera->orthographicSize = GameSceneBuilder::GameSceneCameraHalfHeight;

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
    auto* effects = stackObject->AddComponent<TrayEffects>();
    effects->_tileStackGUI = stack;
    effects->_trayRenderer = trayRenderer;

    auto* gameplay = GameObject::Create("GameplayManager")->AddComponent<GameplayManager>();
    gameplay->_boardGUI = board;
    gameplay->_tileStackGUI = stack;
    gameplay->levelSource = SavedLevelSource();
    GameObject::Create("TilesPickerManager")->AddComponent<TilesPickerManager>();
    GameObject::Create("BackgroundMusic")->AddComponent<BackgroundMusic>();

    // The screen and the tutorials' overlay come from their layout, after the world: each frame the
    // screen shows what the gameplay did in it.
    RegisterComponents();
    LayoutBuilder builder;
    auto game = [](void (GameScene::*op)()) {
        return [op] {
            if (GameScene* scene = FindObjectOfType<GameScene>()) (scene->*op)();
        };
    };
    builder.Bind("OpenPausePopUp", game(&GameScene::OpenPausePopUp));
    builder.Bind("OpenWatchAdsPopUp", game(&GameScene::OpenWatchAdsPopUp));
    for (Booster booster : BoosterRules::All)
        builder.Bind(std::string(BoosterRules::Row(booster).lessonButtonName), [booster] {
            if (TutorialManager* manager = FindObjectOfType<TutorialManager>())
                manager->UseBoosterInLesson(booster);
        });
    builder.Build(SceneName);

    auto* canvas = builder.Get<Canvas>("Canvas");
    // The banners draw over the board and the lessons' dimming wherever a lesson puts the game's
    // own canvas.
    if (auto* game = builder.Get<GameScene>("Canvas")) {
        game->_introPlayGameAnimator = builder.Get<Animator>("BannerCanvas/IntroBanner");
        game->_noticeText = builder.Get<Text>("BannerCanvas/Notice/Text");
        game->_noticeAnimator = builder.Get<Animator>("BannerCanvas/Notice");
        game->lessonHoldsScreen = [] {
            const TutorialManager* lessons = FindObjectOfType<TutorialManager>();
            return lessons && lessons->InLesson();
        };
    }
    if (auto* bar = builder.Get<StarsTimeBar>("Canvas/TopBar/StarsTimeBar")) {
        bar->_timeBarSliderImage = builder.Get<Image>("Canvas/TopBar/StarsTimeBar/Fill");
        for (std::size_t i = 0; i < bar->_starPanels.size(); ++i)
            if (GameObject* star = builder.Find("Canvas/TopBar/StarsTimeBar/Star" + std::to_string(i + 1)))
                bar->_starPanels[i] = &star->transform();
    }
    if (auto* manager = builder.Get<TutorialManager>("TutorialManager")) {
        manager->_contentCanvas = canvas;
        manager->_tileStack = tray;
        manager->_nonTutorialHelpButtonsContainer = builder.Find("Canvas/HelpButtons");
        manager->_tutorialCanvas = builder.Get<Canvas>("TutorialManager/TutorialCanvas");
        manager->_lessonOverlayCanvas = builder.Get<Canvas>("TutorialManager/TutorialContentCanvas");
        const std::string content = "TutorialManager/TutorialContentCanvas/";
        Ref<GameObject>* containers[4] = {&manager->_tutorial1Container, &manager->_tutorial2Container,
                                          &manager->_tutorial3Container, &manager->_tutorial4Container};
        for (int i = 0; i < 4; ++i)
            *containers[i] = builder.Find(content + "Tutorial" + std::to_string(i + 1));
        if (auto* hand = builder.Get<TutorialPointer>(content + "Tutorial1/Hand"))
            hand->target = NextLessonTile;
        manager->_tutorialHelpButtonsContainer = builder.Find(content + "TutorialHelpButtons");
        for (Booster booster : BoosterRules::All)
            manager->_tutorialHelpButtons[booster] = builder.Find(
                content + "TutorialHelpButtons/" + std::string(BoosterRules::Row(booster).lessonButtonName));
    }
    // A screen that could not be built says why instead of playing on half made.
    if (!builder.ok()) LayoutBuilder::ShowError(builder.errors().front());
}

}  // namespace GameSceneBuilder
