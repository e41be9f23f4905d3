/*
 * Answers questions about the interface by searching the live object tree, keeping no state
 * between calls. Names pass through SplitName and MatchesName, opacity is gathered by Walk on the
 * way down, and reach is tested with a raycast at the element's centre. Find combines the three
 * into an object or an error; Locate starts from Find and falls back to hidden elements; Texts and
 * Buttons filter the same walk.
 */
#include "UIQuery.h"

#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIRendering.h"
#include "ui/NormalButton.h"

namespace UIQuery {
namespace {

// Every active object below the drawn canvases, in drawing order, with the opacity it is drawn at.
void Walk(const std::function<void(GameObject&, float alpha)>& visit) {
    // A named std::function, so that the lambda can call itself. Opacity is passed by value, so
    // siblings do not dim each other: a 0.5 group inside a 0.5 group gives 0.25 below it only.
    std::function<void(GameObject&, float)> walk = [&](GameObject& o, float alpha) {
        // Returning here skips the whole branch, so active children of an inactive object are not
        // visited either.
        if (!o.activeSelf() || o.IsDestroying()) return;
        for (CanvasGroup* g : o.GetComponents<CanvasGroup>())
            if (g->enabled()) alpha *= g->alpha;
        visit(o, alpha);
        const auto children = o.transform().children();
        for (Transform* c : children) walk(*c->gameObject(), alpha);
    };
    for (Canvas* canvas : Canvas::RootsInDrawOrder()) walk(*canvas->gameObject(), 1);
}

// An object counts as within itself, and a null inner gives false.
bool IsWithin(const GameObject* inner, const GameObject* outer) {
    for (const GameObject* o = inner; o;
         o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr)
        if (o == outer) return true;
    return false;
}

// The object must have a RectTransform; MatchesName ensures this for Find and Locate.
Vector2 Centre(const GameObject& o) {
    const Rect r = o.GetComponent<RectTransform>()->ScreenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// A touch at the element's centre lands on it (or on something inside it).
bool Reachable(const GameObject& o) {
    const auto hits = UIRendering::RaycastAll(Centre(o));
    // Only the front hit counts. No hit at all is unreachable here, though Locate does not call
    // that covered.
    return !hits.empty() && IsWithin(hits.front()->gameObject(), &o);
}

// One enabled, non-interactable group on the object or any ancestor is enough to refuse; disabled
// groups are ignored.
bool GroupsAllow(const GameObject& o) {
    for (const GameObject* g = &o; g;
         g = g->transform().parent() ? g->transform().parent()->gameObject() : nullptr)
        for (CanvasGroup* group : g->GetComponents<CanvasGroup>())
            if (group->enabled() && !group->interactable) return false;
    return true;
}

bool IsControl(const GameObject& o) {
    if (!GroupsAllow(o)) return false;
    // The first kind of control found decides alone. NormalButton goes first because it has the
    // extra MayActNow condition.
    if (auto* b = o.GetComponent<NormalButton>())
        return b->enabled() && b->IsInteractable() && b->MayActNow();
    if (auto* t = o.GetComponent<Toggle>()) return t->enabled() && t->IsInteractable();
    if (auto* b = o.GetComponent<Button>()) return b->enabled() && b->IsInteractable();
    return false;
}

bool MatchesName(const GameObject& o, const std::string& parent, const std::string& child) {
    if (o.name != child || !o.GetComponent<RectTransform>()) return false;
    if (parent.empty()) return true;
    // The parent may be any ancestor: "Menu/Play" also matches a Play several levels below Menu.
    for (Transform* t = o.transform().parent(); t; t = t->parent())
        if (t->gameObject()->name == parent) return true;
    return false;
}

void SplitName(const std::string& name, std::string& parent, std::string& child) {
    parent.clear();
    child = name;
    // Splits at the first slash, so "A/B/C" looks for a child named "B/C" under A.
    if (const auto slash = name.find('/'); slash != std::string::npos) {
        parent = name.substr(0, slash);
        child = name.substr(slash + 1);
    }
}

// The opacity it is drawn at and whether its controls take touches, from its own object up.
void DrawnState(const GameObject& o, float& opacity, bool& groupsAllow) {
    opacity = 1;
    groupsAllow = true;
    if (!o.activeInHierarchy() || o.IsDestroying()) {
        opacity = 0;
        groupsAllow = false;
        return;
    }
    // Multiplies the same group factors as Walk, but from the object upwards, and reads
    // blocksRaycasts; the interactable flag is left to IsControl.
    for (const GameObject* g = &o; g;
         g = g->transform().parent() ? g->transform().parent()->gameObject() : nullptr)
        for (CanvasGroup* group : g->GetComponents<CanvasGroup>())
            if (group->enabled()) {
                opacity *= group->alpha;
                groupsAllow = groupsAllow && group->blocksRaycasts;
            }
    // Only the first enabled graphic counts: colour alpha 0.8 under a 0.5 group gives 0.4.
    for (Graphic* graphic : o.GetComponents<Graphic>())
        if (graphic->enabled()) {
            opacity *= graphic->color.a;
            break;
        }
}

}  // namespace

Place Locate(const std::string& name) {
    std::string parent, child;
    SplitName(name, parent, child);
    Place place;
    if (Target shown = Find(name); shown.object) {
        place.object = shown.object;
    } else {
        // Reached when no match is both visible and reachable. The first active match wins, or the
        // first match if none is active.
        for (RectTransform* rt : World::Current().FindObjectsOfType<RectTransform>(true))
            if (MatchesName(*rt->gameObject(), parent, child)) {
                // Prefer one that is on screen, however faint or covered.
                if (!place.object ||
                    (!place.object->activeInHierarchy() && rt->gameObject()->activeInHierarchy()))
                    place.object = rt->gameObject();
            }
    }
    if (!place.object) return place;
    const GameObject& o = *place.object;
    const Rect r = o.GetComponent<RectTransform>()->ScreenRect();
    place.x = r.x;
    place.y = r.y;
    place.w = r.width;
    place.h = r.height;
    bool groupsAllow = true;
    DrawnState(o, place.opacity, groupsAllow);
    // DrawnState must run first, as it fills groupsAllow. A covered control can still be
    // interactable.
    place.interactable = groupsAllow && IsControl(o);
    if (o.activeInHierarchy()) {
        const auto hits = UIRendering::RaycastAll(Centre(o));
        place.covered = !hits.empty() && !IsWithin(hits.front()->gameObject(), &o);
    }
    return place;
}

Target Find(const std::string& name) {
    std::string parent, child;
    SplitName(name, parent, child);
    std::vector<GameObject*> visible;
    bool exists = false;
    Walk([&](GameObject& o, float alpha) {
        if (!MatchesName(o, parent, child)) return;
        // Set before the opacity test, so a match that is too faint is reported as hidden, not as
        // missing.
        exists = true;
        if (alpha > 0.01f) visible.push_back(&o);
    });
    // Walk skips inactive branches, so this wider search tells a hidden element from a name that
    // does not exist.
    if (!exists)
        for (RectTransform* rt : World::Current().FindObjectsOfType<RectTransform>(true))
            exists = exists || MatchesName(*rt->gameObject(), parent, child);
    Target target;
    // Walk visits in drawing order, so reading backwards tries the topmost match first.
    for (auto it = visible.rbegin(); it != visible.rend(); ++it)
        if (Reachable(**it)) {
            target.object = *it;
            target.centre = Centre(**it);
            return target;
        }
    if (!visible.empty())
        target.error = name + " is covered by something else on screen";
    else if (exists)
        target.error = name + " is hidden";
    else
        target.error = "no element " + name + " on screen";
    return target;
}

std::vector<std::string> Texts() {
    std::vector<std::string> out;
    Walk([&](GameObject& o, float alpha) {
        if (alpha <= 0.01f) return;
        // Walk's opacity covers only the groups, so the label's own colour needs its own test.
        for (Text* t : o.GetComponents<Text>())
            if (t->enabled() && !t->text.empty() && t->color.a > 0.01f) out.push_back(t->text);
    });
    return out;
}

std::vector<std::string> Buttons() {
    std::vector<std::string> out;
    Walk([&](GameObject& o, float alpha) {
        // The raycast comes last, so it runs only for visible controls.
        if (alpha > 0.01f && IsControl(o) && Reachable(o)) out.push_back(o.name);
    });
    return out;
}

}  // namespace UIQuery
