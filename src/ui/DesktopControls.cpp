/*
 * Turns keys, wheel notches and the pointer's position into actions on the controls of the current
 * scene. Once a frame Update maps pressed chords to actions for Perform, gathers wheel movement
 * into page turns and refreshes the pointer's shape when needed. Most actions look a control up by
 * object name, ask whether a touch at its centre would reach it, and then send it a pointer click.
 * The last live pop-up in the scene's list decides where a key goes: while one is open, the
 * scene's own buttons are left alone. Closing a pop-up, opening the quit question and switching
 * fullscreen are direct calls instead of clicks.
 */
#include "ui/DesktopControls.h"

#include <cmath>
#include <string>

#include "board_view/GameplayManager.h"
#include "board_view/TileGUI.h"
#include "core/rules/TileDefinition.h"
#include "platform/device/Device.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Physics2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIRendering.h"
#include "ui/BaseScene.h"
#include "ui/GameScene.h"
#include "ui/HomeScene.h"
#include "ui/NormalButton.h"
#include "ui/QuitPopUp.h"

namespace {
// Both names are compared exactly with object names, so renaming a pop-up or its button in the
// layout needs the same change here.
struct MainButton {
    std::string_view popUp;
    std::string_view button;
};
// The button a player means by Enter: the one that goes on, never one that spends an advertisement's
// reward or leaves the level unasked.
constexpr MainButton kMainButtons[] = {
    {"AlertPopUp", "Close"},          {"QuitPopUp", "Quit"},          {"PausePopUp", "Continue"},
    {"VictoryPopUp", "GoNextLevel"},  {"GameOverPopUp", "Restart"},   {"GiftChestPopUp", "Collect"},
    {"GiftWatchAdsPopUp", "Collect"}, {"FreeItemsPopUp", "WatchAds"}, {"WatchAdsPopUp", "WatchAds"},
    {"LockLevelPopUp", "Close"},      {"HowToPlayPopUp", "Close"},    {"SettingPopUp", "Close"},
    {"StorePopUp", "Close"},          {"ThemePopUp", "Close"},        {"MapPopUp", "Close"},
    {"ChooseLevelPopUp", "Close"},
};

// Climbs from inner to the root. An object counts as within itself, and a null inner gives false.
// A touch may land on a label or picture inside a button, so comparing the hit with the button
// alone would miss it.
bool IsWithin(const GameObject* inner, const GameObject* outer) {
    for (const GameObject* o = inner; o;
         o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr)
        if (o == outer) return true;
    return false;
}

// The first kind of control found decides: an object with a switched-off NormalButton is refused
// even if it also carries a usable Toggle.
bool IsInteractableControl(const GameObject& o) {
    if (auto* b = o.GetComponent<NormalButton>()) return b->isActiveAndEnabled() && b->IsInteractable();
    if (auto* t = o.GetComponent<Toggle>()) return t->isActiveAndEnabled() && t->IsInteractable();
    if (auto* b = o.GetComponent<Button>()) return b->isActiveAndEnabled() && b->IsInteractable();
    return false;
}

// Needs a RectTransform on the object; Pressable tests for one before it calls this. A rectangle
// at x 100 with width 40 has its centre at x 120.
Vector2 Centre(const GameObject& o) {
    const Rect r = o.GetComponent<RectTransform>()->ScreenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// Shown, switched on, and what a touch at its centre would reach.
bool Pressable(const GameObject& o) {
    if (!o.activeInHierarchy() || o.IsDestroying() || !o.GetComponent<RectTransform>()) return false;
    if (!IsInteractableControl(o)) return false;
    // The first hit alone counts. If it is neither the control nor something inside it, another
    // element lies in front and the key must not reach through it.
    const auto hits = UIRendering::RaycastAll(Centre(o));
    return !hits.empty() && IsWithin(hits.front()->gameObject(), &o);
}

// Looks at the object itself, then depth first through its children. A name that matches but
// cannot be pressed does not end the search, so a hidden twin does not mask a usable one further
// on.
GameObject* FindBelow(GameObject& root, std::string_view name) {
    if (root.name == name && Pressable(root)) return &root;
    for (Transform* child : root.transform().children())
        if (GameObject* found = FindBelow(*child->gameObject(), name)) return found;
    return nullptr;
}

// The pressable control of that name in the loaded scenes.
GameObject* FindPressable(std::string_view name) {
    // Names need not be unique across the scenes: the first pressable match wins, in the order the
    // world lists them.
    for (RectTransform* rt : World::Current().FindObjectsOfType<RectTransform>()) {
        GameObject* o = rt->gameObject();
        if (o->name == name && Pressable(*o)) return o;
    }
    return nullptr;
}

// The click a finger's tap ends with, on this control.
void Click(GameObject* control) {
    // Null is accepted, so callers can pass on a search result without testing it.
    if (!control) return;
    PointerEventData data;
    data.position = data.pressPosition = Centre(*control);
    data.pointerPress = control;
    // The handlers are gathered as Refs before the first is called, because a click may destroy
    // the control or change its components, which would break a loop over the live list. Each one
    // is looked at again just before its turn.
    std::vector<Ref<Component>> handlers;
    for (const auto& c : control->components())
        if (dynamic_cast<IPointerClickHandler*>(c.get())) handlers.emplace_back(c.get());
    for (auto& ref : handlers)
        if (Component* c = ref.get(); c && c->isActiveAndEnabled())
            dynamic_cast<IPointerClickHandler*>(c)->OnPointerClick(data);
}

GameObject* TopPopUp(BaseScene* scene) {
    if (!scene) return nullptr;
    // Searches from the back of the list and skips entries whose object is gone.
    for (auto it = scene->currentPopups.rbegin(); it != scene->currentPopups.rend(); ++it)
        if (GameObject* o = it->get()) return o;
    return nullptr;
}

// Asks for an existing manager, so a scene without a board simply answers no.
bool LevelInPlay() {
    GameplayManager* gameplay = GameplayManager::Existing();
    return gameplay && gameplay->IsPlaying();
}

// The booster's button, or its copy while a lesson shows it.
void PressBooster(BaseScene* scene, Booster booster) {
    // A null scene also stops here, since the cast of a null pointer gives null.
    if (!dynamic_cast<GameScene*>(scene) || TopPopUp(scene) || !LevelInPlay()) return;
    const BoosterRow& row = BoosterRules::Row(booster);
    GameObject* control = FindPressable(row.lessonButtonName);
    Click(control ? control : FindPressable(row.buttonName));
}
}  // namespace

std::string_view DesktopControls::MainButtonOf(std::string_view popUpName) {
    for (const MainButton& m : kMainButtons)
        if (m.popUp == popUpName) return m.button;
    return {};
}

void DesktopControls::Update() {
    // Chords without a binding are ignored; several pressed in one frame are performed one after
    // another.
    for (const KeyChord& chord : Input::keysPressed())
        if (auto action = KeyBindings::ActionFor(chord)) Perform(*action);
    // Small steps add up: three of 0.4 make 1.2, which turns one page back and leaves 0.2 for
    // later. A jump of -2.5 turns two pages forward and leaves -0.5.
    _wheel += Input::scrollDelta();
    if (std::fabs(_wheel) >= 1) {
        BaseScene* scene = FindObjectOfType<BaseScene>();
        while (std::fabs(_wheel) >= 1) {
            // Turning the wheel towards you goes on, as a page scrolls down.
            PressPage(scene, _wheel < 0);
            // Moves one notch towards zero, so the remainder keeps its sign and the loop ends.
            _wheel -= _wheel > 0 ? 1 : -1;
        }
    }
    // What lies under a still pointer changes too (a tile taken, a pop-up opened), but seldom: a look
    // four times a second is enough then, and costs an idle frame nothing much.
    const Vector2 moved = Input::pointerDelta();
    if (moved.x != 0 || moved.y != 0 || Input::GetMouseButtonUp(0) || Time::frameCount % 15 == 0)
        UpdatePointerShape(FindObjectOfType<BaseScene>());
}

void DesktopControls::Perform(KeyAction action) {
    BaseScene* scene = FindObjectOfType<BaseScene>();
    // A booster key is finished here, before the switch, whose booster cases therefore do nothing.
    if (const std::optional<Booster> booster = KeyBindings::BoosterOf(action))
        return PressBooster(scene, *booster);
    switch (action) {
        case KeyAction::Back:
            Back(scene);
            break;
        case KeyAction::Pause:
            if (dynamic_cast<GameScene*>(scene) && !TopPopUp(scene)) Click(FindPressable("OpenPausePopUp"));
            break;
        case KeyAction::Rewind:
        case KeyAction::Hint:
        case KeyAction::Reload:
            break;
        case KeyAction::MainButton:
            // The search stays below the top pop-up, because many pop-ups share the name "Close"
            // and a scene-wide search could find the wrong one.
            if (GameObject* top = TopPopUp(scene)) {
                if (std::string_view main = MainButtonOf(top->name); !main.empty())
                    Click(FindBelow(*top, main));
            } else if (dynamic_cast<HomeScene*>(scene)) {
                Click(FindPressable("StartPlayGame"));
            }
            break;
        case KeyAction::PreviousPage:
        case KeyAction::NextPage:
            PressPage(scene, action == KeyAction::NextPage);
            break;
        case KeyAction::Fullscreen:
            Device::ToggleFullscreen();
            break;
        case KeyAction::HowToPlay:
            if (dynamic_cast<HomeScene*>(scene) && !TopPopUp(scene))
                Click(FindPressable("OpenHowToPlayPopUp"));
            break;
    }
}

void DesktopControls::Back(BaseScene* scene) {
    if (!scene) return;
    // An open pop-up takes the key even when it has no pressable "Close"; the early return keeps
    // Back from acting on the scene behind it.
    if (GameObject* top = TopPopUp(scene)) {
        // Only a pop-up the player could close: the result pop-ups wait for a choice.
        if (FindBelow(*top, "Close")) scene->CloseTopmostPopup();
        return;
    }
    if (dynamic_cast<GameScene*>(scene)) {
        Click(FindPressable("OpenPausePopUp"));
        return;
    }
    // At home Back asks before quitting, and does nothing where the device does not let the game
    // quit.
    if (dynamic_cast<HomeScene*>(scene) && Device::CanQuit())
        if (auto* quit = FindObjectOfType<QuitPopUp>(true))
            scene->OpenPopup<QuitPopUp>(true, true, false, quit->gameObject());
}

void DesktopControls::PressPage(BaseScene* scene, bool next) {
    // A pop-up without pages, or on its last one with the button hidden, yields null and the click
    // is dropped.
    if (GameObject* top = TopPopUp(scene)) Click(FindBelow(*top, next ? "OpenNextPage" : "OpenPreviousPage"));
}

// A hand over what a click would act on: a control, or a tile that can be taken now.
void DesktopControls::UpdatePointerShape(BaseScene* scene) {
    bool hand = false;
    const Vector2 pointer = Input::pointerPosition();
    const auto hits = UIRendering::RaycastAll(pointer);
    // Any interface element under the pointer hides the board from this test, so a tile behind a
    // panel never brings up the hand.
    if (!hits.empty()) {
        // Climbs from the hit element, since the control may be a parent of the picture that was
        // hit.
        for (GameObject* o = hits.front()->gameObject(); o && !hand;
             o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr)
            hand = IsInteractableControl(*o);
    } else if (LevelInPlay() && !TopPopUp(scene)) {
        if (Camera* camera = Camera::main()) {
            const Vector3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
            // Tiles overlap, so one point can hit several; the loop passes over those that cannot
            // be taken and stops at the first that can.
            for (const auto& hit :
                 Physics2D::RaycastAll(world.xy(), std::string(TileDefinition::LayerMaskName))) {
                auto* view = hit.gameObject() ? hit.gameObject()->GetComponent<TileGUI>() : nullptr;
                if (view && view->IsInBoard() && GameplayManager::Instance()->IsPickable(view->slotIndex)) {
                    hand = true;
                    break;
                }
            }
        }
    }
    Device::SetPointerShape(hand ? Device::PointerShape::Hand : Device::PointerShape::Arrow);
}
