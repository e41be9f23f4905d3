#include "UIQuery.h"

#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIRendering.h"
#include "ui/NormalButton.h"

namespace UIQuery {
namespace {

// Every active object below the drawn canvases, in drawing order, with the opacity it is drawn at.
void Walk(const std::function<void(GameObject&, float alpha)>& visit) {
    std::function<void(GameObject&, float)> walk = [&](GameObject& o, float alpha) {
        if (!o.activeSelf() || o.IsDestroying()) return;
        for (CanvasGroup* g : o.GetComponents<CanvasGroup>())
            if (g->enabled()) alpha *= g->alpha;
        visit(o, alpha);
        const auto children = o.transform().children();
        for (Transform* c : children) walk(*c->gameObject(), alpha);
    };
    for (Canvas* canvas : Canvas::RootsInDrawOrder()) walk(*canvas->gameObject(), 1);
}

bool IsWithin(const GameObject* inner, const GameObject* outer) {
    for (const GameObject* o = inner; o;
         o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr)
        if (o == outer) return true;
    return false;
}

Vector2 Centre(const GameObject& o) {
    const Rect r = o.GetComponent<RectTransform>()->ScreenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// A touch at the element's centre lands on it (or on something inside it).
bool Reachable(const GameObject& o) {
    const auto hits = UIRendering::RaycastAll(Centre(o));
    return !hits.empty() && IsWithin(hits.front()->gameObject(), &o);
}

bool IsControl(const GameObject& o) {
    if (auto* b = o.GetComponent<NormalButton>()) return b->enabled() && b->IsInteractable();
    if (auto* t = o.GetComponent<Toggle>()) return t->enabled() && t->IsInteractable();
    if (auto* b = o.GetComponent<Button>()) return b->enabled() && b->IsInteractable();
    return false;
}

}  // namespace

Target Find(const std::string& name) {
    std::string parent, child = name;
    if (const auto slash = name.find('/'); slash != std::string::npos) {
        parent = name.substr(0, slash);
        child = name.substr(slash + 1);
    }
    std::vector<GameObject*> visible;
    bool exists = false;
    Walk([&](GameObject& o, float alpha) {
        if (o.name != child || !o.GetComponent<RectTransform>()) return;
        if (!parent.empty()) {
            bool inside = false;
            for (Transform* t = o.transform().parent(); t && !inside; t = t->parent())
                inside = t->gameObject()->name == parent;
            if (!inside) return;
        }
        exists = true;
        if (alpha > 0.01f) visible.push_back(&o);
    });
    if (!exists)
        for (RectTransform* rt : World::Current().FindObjectsOfType<RectTransform>(true)) {
            GameObject* o = rt->gameObject();
            if (o->name != child) continue;
            bool inside = parent.empty();
            for (Transform* t = o->transform().parent(); t && !inside; t = t->parent())
                inside = t->gameObject()->name == parent;
            exists = exists || inside;
        }
    Target target;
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
        for (Text* t : o.GetComponents<Text>())
            if (t->enabled() && !t->text.empty() && t->color.a > 0.01f) out.push_back(t->text);
    });
    return out;
}

std::vector<std::string> Buttons() {
    std::vector<std::string> out;
    Walk([&](GameObject& o, float alpha) {
        if (alpha > 0.01f && IsControl(o) && Reachable(o)) out.push_back(o.name);
    });
    return out;
}

}  // namespace UIQuery
