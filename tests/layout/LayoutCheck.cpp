#include "LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "board_view/BoardGUI.h"
#include "board_view/GameplayManager.h"
#include "board_view/TileGUI.h"
#include "board_view/TileStackGUI.h"
#include "framework/SafeAreaTop.h"
#include "platform/device/Screen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIRendering.h"
#include "tutorial/TutorialManager.h"
#include "ui/BaseScene.h"
#include "ui/NormalButton.h"
#include "ui/PopUp.h"

namespace layout_check {
namespace {

// Screen pixels of slack: rounding, and strokes that touch.
constexpr float kSlack = 2;
// The least share of the screen's width that the board and the tray span together.
constexpr float kPlayWidthShare = 0.3f;

struct Element {
    GameObject* object = nullptr;
    std::string name;
    Rect rect;
    int index = 0;
    // The pop-up it belongs to, or the root canvas when it is part of the screen itself.
    GameObject* owner = nullptr;
    bool inPopUp = false;
    // A drawn picture (an image with a sprite).
    bool picture = false;
};

GameObject* Parent(const GameObject* o) {
    return o->transform().parent() ? o->transform().parent()->gameObject() : nullptr;
}

bool IsWithin(const GameObject* inner, const GameObject* outer) {
    for (const GameObject* o = inner; o; o = Parent(o))
        if (o == outer) return true;
    return false;
}

std::string PathOf(const GameObject* object) {
    std::vector<std::string> names;
    for (const GameObject* o = object; o; o = Parent(o)) names.push_back(o->name);
    // The scene's main canvas goes without saying.
    if (names.size() > 1 && names.back() == "Canvas") names.pop_back();
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
    return path;
}

std::optional<Rect> Intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    if (x1 - x0 <= kSlack || y1 - y0 <= kSlack) return std::nullopt;
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

bool IsControl(const GameObject& o) {
    if (auto* b = o.GetComponent<NormalButton>()) return b->enabled() && b->IsInteractable();
    if (auto* t = o.GetComponent<Toggle>()) return t->enabled() && t->IsInteractable();
    if (auto* b = o.GetComponent<Button>()) return b->enabled() && b->IsInteractable();
    return false;
}

// Where the text's picture lands in its rectangle, in screen pixels.
Rect TextBox(Text& text, const UIRendering::Drawn& d, Vector2 size) {
    const float k = d.layout.scaleFactor;
    const float w = size.x * k * std::fabs(d.layout.frame.scale.x);
    const float h = size.y * k * std::fabs(d.layout.frame.scale.y);
    const Rect& r = d.screenRect;
    const int a = static_cast<int>(text.alignment);
    const int col = a % 3, row = a / 3;
    const float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - w) / 2 : r.xMax() - w;
    const float y = row == 0 ? r.y : row == 1 ? r.y + (r.height - h) / 2 : r.yMax() - h;
    return {x, y, w, h};
}

// The pop-ups open in the scene, bottom first.
std::vector<GameObject*> OpenPopUps() {
    std::vector<GameObject*> out;
    if (BaseScene* scene = World::Current().FindObjectOfType<BaseScene>())
        for (const auto& p : scene->currentPopups)
            if (GameObject* o = p.get()) out.push_back(o);
    return out;
}

// A lesson's pointing hand lies over what it points at on purpose; the home screen's dust drifts
// over everything.
bool IsDecoration(const GameObject* object) {
    for (const GameObject* o = object; o; o = Parent(o))
        if (o->name == "Hand" || o->name == "DustParticles") return true;
    return false;
}

std::string Describe(const Rect& r) {
    std::ostringstream s;
    s << "(" << std::lround(r.x) << ", " << std::lround(r.y) << ", " << std::lround(r.width) << " x "
      << std::lround(r.height) << ")";
    return s.str();
}

}  // namespace

std::vector<Fault> Check() {
    std::vector<Fault> faults;
    const float W = static_cast<float>(Screen::width), H = static_cast<float>(Screen::height);
    const std::vector<GameObject*> popUps = OpenPopUps();

    std::vector<UIRendering::Drawn> drawn;
    UIRendering::ForEachDrawn([&](const UIRendering::Drawn& d) {
        const float a = d.alpha * d.graphic->color.a;
        const bool clippedAway = d.clip && !Intersection(*d.clip, d.screenRect);
        // A raycast target counts even when clear: it takes the touches.
        if ((a > 0.02f || (d.graphic->raycastTarget && d.blocksRaycasts)) && !clippedAway) drawn.push_back(d);
    });

    // What lies below the topmost pop-up, or below the topmost thing that covers the whole screen
    // and takes its touches (a lesson's dim), is out of play.
    int front = 0;
    GameObject* blocker = nullptr;
    for (int i = 0; i < static_cast<int>(drawn.size()); ++i) {
        const auto& d = drawn[static_cast<std::size_t>(i)];
        const Rect& r = d.screenRect;
        GameObject* o = d.graphic->gameObject();
        const bool coversScreen = r.x <= 1 && r.y <= 1 && r.xMax() >= W - 1 && r.yMax() >= H - 1;
        const bool dims = o->name == "FaderPanel" && coversScreen;
        if (dims || (d.graphic->raycastTarget && d.blocksRaycasts && dynamic_cast<Image*>(d.graphic) &&
                     coversScreen)) {
            front = i;
            blocker = o;
        }
        if (!popUps.empty() && IsWithin(o, popUps.back()) && front < i && !IsWithin(blocker, popUps.back())) {
            front = i;
            blocker = o;
        }
    }

    // An open pop-up holds the whole screen behind it under a dim: its fading panel or its own backdrop.
    if (!popUps.empty()) {
        GameObject* top = popUps.back();
        const bool dimmed = std::any_of(drawn.begin(), drawn.end(), [&](const UIRendering::Drawn& d) {
            const Rect& r = d.screenRect;
            GameObject* o = d.graphic->gameObject();
            // Seen, not just a clear pane that takes touches.
            return dynamic_cast<Image*>(d.graphic) && d.alpha * d.graphic->color.a >= 0.25f && r.x <= 1 &&
                   r.y <= 1 && r.xMax() >= W - 1 && r.yMax() >= H - 1 &&
                   (o->name == "FaderPanel" || IsWithin(o, top));
        });
        if (!dimmed) faults.push_back({PathOf(top), "the screen", "nothing dims the whole screen behind it"});
    }

    const float safeTop = [&] {
        for (Canvas* c : Canvas::RootsInDrawOrder())
            if (c->scaleWithScreenSize) return SafeAreaTop::InsetFor(Screen::aspect()) * c->scaleFactor();
        return 0.0f;
    }();
    const Rect safe{0, safeTop, W, H - safeTop};

    std::vector<Element> labels, buttons, all;
    for (int i = front; i < static_cast<int>(drawn.size()); ++i) {
        const auto& d = drawn[static_cast<std::size_t>(i)];
        GameObject* o = d.graphic->gameObject();
        if (IsDecoration(o)) continue;
        Element e;
        e.object = o;
        e.name = PathOf(o);
        e.index = i;
        e.rect = d.screenRect;
        for (GameObject* p : popUps)
            if (IsWithin(o, p)) {
                e.owner = p;
                e.inPopUp = true;
            }
        if (!e.owner)
            for (GameObject* a = o; a; a = Parent(a)) e.owner = a;
        const bool shown = d.alpha * d.graphic->color.a > 0.02f;
        if (auto* text = dynamic_cast<Text*>(d.graphic); text && shown && !text->text.empty()) {
            const Vector2 size = text->preferredSize();
            const Rect box = d.layout.rect;
            const float slack = std::max(1.0f, 0.22f * static_cast<float>(text->drawnFontSize()));
            if (size.x > box.width + 1 || size.y > box.height + slack)
                faults.push_back({e.name, "its box",
                                  "\"" + text->text + "\" needs " + std::to_string(std::lround(size.x)) +
                                      " x " + std::to_string(std::lround(size.y)) + " and has " +
                                      std::to_string(std::lround(box.width)) + " x " +
                                      std::to_string(std::lround(box.height))});
            e.rect = TextBox(*text, d, size);
            // The line's leading above and below the letters is not ink.
            const float lead =
                std::min(e.rect.height * 0.12f,
                         0.15f * static_cast<float>(text->drawnFontSize()) * d.layout.scaleFactor);
            e.rect = {e.rect.x, e.rect.y + lead, e.rect.width, e.rect.height - 2 * lead};
            if (d.clip) {
                const auto seen = Intersection(*d.clip, e.rect);
                if (!seen) continue;
                if (seen->width < e.rect.width - kSlack || seen->height < e.rect.height - kSlack)
                    faults.push_back(
                        {e.name, PathOf(Parent(o)), "\"" + text->text + "\" is cut by its view"});
                e.rect = *seen;
            }
            labels.push_back(e);
        }
        if (shown && IsControl(*o) &&
            std::none_of(buttons.begin(), buttons.end(), [&](const Element& b) { return b.object == o; })) {
            if (d.clip) {
                const auto seen = Intersection(*d.clip, e.rect);
                if (!seen) continue;
                e.rect = *seen;
            }
            buttons.push_back(e);
        }
        if (auto* image = dynamic_cast<Image*>(d.graphic)) e.picture = image->sprite != nullptr;
        if (shown) all.push_back(e);
    }

    const auto outside = [&](const Rect& r) {
        if (r.x < -kSlack || r.xMax() > W + kSlack || r.yMax() > H + kSlack || r.y < -kSlack)
            return "the screen's edge";
        if (r.y < safe.y - kSlack) return "the notch";
        return "";
    };
    const auto fillsScreen = [&](const Rect& r) {
        return r.x <= 1 && r.y <= 1 && r.xMax() >= W - 1 && r.yMax() >= H - 1;
    };
    for (const auto* list : {&labels, &buttons})
        for (const Element& e : *list)
            // A button as large as the screen (an advertisement's card) is a backdrop.
            if (const std::string edge = outside(e.rect); !edge.empty() && !fillsScreen(e.rect))
                faults.push_back({e.name, edge, "reaches past it at " + Describe(e.rect)});

    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            if (Intersection(labels[i].rect, labels[j].rect) &&
                !(labels[i].object->GetComponent<Text>()->text ==
                      labels[j].object->GetComponent<Text>()->text &&
                  Parent(labels[i].object) == Parent(labels[j].object)))
                faults.push_back({labels[i].name, labels[j].name, "labels overlap"});

    for (const Element& b : buttons) {
        const Vector2 centre{b.rect.x + b.rect.width / 2, b.rect.y + b.rect.height / 2};
        const auto hits = UIRendering::RaycastAll(centre);
        if (hits.empty() || !IsWithin(hits.front()->gameObject(), b.object)) {
            faults.push_back({b.name, hits.empty() ? "nothing" : PathOf(hits.front()->gameObject()),
                              "a touch on the button lands elsewhere"});
            continue;
        }
        for (const Element& e : all) {
            if (e.index <= b.index || IsWithin(e.object, b.object) || e.owner == b.owner) continue;
            if (Intersection(b.rect, e.rect)) {
                faults.push_back({b.name, e.name, "drawn over the button"});
                break;
            }
        }
        for (const Element& other : buttons)
            if (other.index > b.index && !IsWithin(other.object, b.object) &&
                !IsWithin(b.object, other.object) && Intersection(b.rect, other.rect))
                faults.push_back({b.name, other.name, "buttons overlap"});
        // On the screen itself, a button set down on a picture it has nothing to do with (a logo)
        // hides part of it; bars and backdrops as wide as the screen carry buttons by design.
        if (!b.inPopUp)
            for (const Element& e : all)
                if (!e.inPopUp && e.index < b.index && e.picture && e.rect.width < 0.9f * W &&
                    !IsWithin(b.object, e.object) && !IsWithin(e.object, b.object) &&
                    Intersection(b.rect, e.rect))
                    faults.push_back({b.name, e.name, "set over a picture"});
    }

    // The board, when no pop-up is over it: every tile on screen and clear of the screen's labels and
    // buttons.
    GameplayManager* gameplay = GameplayManager::Existing();
    Camera* camera = Camera::main();
    // Nothing but a lesson's dim over the board.
    const bool boardInPlay =
        popUps.empty() &&
        (!blocker ||
         IsWithin(blocker, World::Current().FindObjectOfType<TutorialManager>()
                               ? World::Current().FindObjectOfType<TutorialManager>()->gameObject()
                               : nullptr));
    std::optional<Rect> playArea;
    const auto widen = [&](const Rect& r) {
        playArea = playArea ? Rect::MinMax(std::min(playArea->x, r.x), std::min(playArea->y, r.y),
                                           std::max(playArea->xMax(), r.xMax()),
                                           std::max(playArea->yMax(), r.yMax()))
                            : r;
    };
    const auto onScreen = [&](const Rect& w) {
        const Vector3 a = camera->WorldToScreenPoint({w.x, w.y, 0});
        const Vector3 c = camera->WorldToScreenPoint({w.xMax(), w.yMax(), 0});
        return Rect::MinMax(std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y));
    };
    if (gameplay && gameplay->_tileStackGUI && camera && boardInPlay)
        for (auto* tray : gameplay->_tileStackGUI->gameObject()->GetComponentsInChildren<SpriteRenderer>())
            if (tray->gameObject()->name == "Tray" && tray->IsVisible()) widen(onScreen(tray->bounds()));
    if (gameplay && gameplay->_boardGUI && camera && boardInPlay)
        for (TileGUI* tile : gameplay->_boardGUI->TileGUIs()) {
            SpriteRenderer* sprite = tile->spriteRenderer();
            if (!sprite || !sprite->IsVisible() || sprite->color.a < 0.05f) continue;
            Rect r = onScreen(sprite->bounds());
            widen(r);
            // The tile's edge below its face may tuck under what is beneath it.
            r.height *= 0.9f;
            const std::string name = "Tile" + std::to_string(tile->slotIndex);
            if (const std::string edge = outside(r); !edge.empty())
                faults.push_back({name, edge, "reaches past it at " + Describe(r)});
            for (const auto* list : {&labels, &buttons})
                for (const Element& e : *list)
                    if (Intersection(e.rect, r)) faults.push_back({e.name, name, "lies over the board"});
        }
    // A wide window gives play its width, not a phone's column between empty margins.
    if (playArea && playArea->width < kPlayWidthShare * W)
        faults.push_back({"the board and the tray", "the screen's width",
                          "use " + std::to_string(std::lround(100 * playArea->width / W)) + "% of it"});
    return faults;
}

}  // namespace layout_check
