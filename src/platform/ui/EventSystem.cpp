/*
 * Turns the primary pointer's state into down, up, click and drag calls on user interface objects,
 * one press at a time. Process starts a press by hit testing and fixing which objects will receive
 * its events, then works from that record until the release, so sliding off an element does not
 * change the receivers. The record is the shared state below, which the two pointer queries can
 * also consult. Process has to run once per frame to see each button change.
 */
#include "platform/ui/EventSystem.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/gfx/SortingLayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRendering.h"

namespace {
// The objects are held as Ref and looked up anew at each event, since a press spans many frames
// and handlers may change the scene.
struct PressState {
    bool active = false;
    bool beganOnUI = false;
    PointerEventData data;
    Ref<GameObject> press;
    Ref<GameObject> click;
    Ref<GameObject> drag;
};
PressState state;

// Climbs from the object through its parents and stops at the first with an enabled component
// implementing I; a null start gives null.
template <class I>
GameObject* FindHandler(GameObject* from) {
    for (GameObject* o = from; o;
         o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr) {
        for (const auto& c : o->components())
            if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return o;
    }
    return nullptr;
}

// Collects the handlers first, because a call may add or remove components while the list is being
// walked. Each one is checked again just before its turn, as an earlier handler may have disabled
// or destroyed it.
template <class I, class F>
void Execute(const Ref<GameObject>& target, F call) {
    GameObject* object = target.get();
    if (!object) return;
    std::vector<Ref<Component>> handlers;
    for (const auto& c : object->components())
        if (dynamic_cast<I*>(c.get())) handlers.emplace_back(c.get());
    for (auto& ref : handlers) {
        Component* c = ref.get();
        if (c && c->isActiveAndEnabled()) call(*dynamic_cast<I*>(c));
    }
}

GameObject* TopHit(Vector2 position) {
    const auto hits = UIRendering::RaycastAll(position);
    return hits.empty() ? nullptr : hits.front()->gameObject();
}

void Sync(PointerEventData& data) {
    data.position = Input::pointerPosition();
    data.delta = Input::pointerDelta();
    data.pointerPress = state.press.get();
    data.pointerDrag = state.drag.get();
}
}  // namespace

void EventSystem::Process() {
    const Vector2 position = Input::pointerPosition();
    if (Input::GetMouseButtonDown(0)) {
        // Drops whatever is left of an earlier press, so its drag flag and targets cannot leak
        // into this one.
        state = {};
        state.active = true;
        GameObject* hit = TopHit(position);
        state.beganOnUI = hit != nullptr;
        state.data.pressPosition = position;
        GameObject* down = FindHandler<IPointerDownHandler>(hit);
        state.click = FindHandler<IPointerClickHandler>(hit);
        // Without a down handler the click handler counts as pressed, so it still gets the up
        // event and can be cancelled by a drag.
        state.press = down ? down : state.click.get();
        state.drag = FindHandler<IDragHandler>(hit);
        Sync(state.data);
        Execute<IPointerDownHandler>(Ref<GameObject>(down),
                                     [](IPointerDownHandler& h) { h.OnPointerDown(state.data); });
    }
    if (!state.active) return;
    if (Input::GetMouseButton(0)) {
        Sync(state.data);
        // With a threshold of 10, moving 6 across and 8 down is a distance of exactly 10 and
        // starts the drag.
        if (state.drag && !state.data.dragging &&
            Vector2::Distance(position, state.data.pressPosition) >= pixelDragThreshold) {
            state.data.dragging = true;
            Execute<IBeginDragHandler>(state.drag, [](IBeginDragHandler& h) { h.OnBeginDrag(state.data); });
            // A drag of something else (a scroll view under a button) cancels the press.
            if (state.press && state.press != state.drag) {
                Execute<IPointerUpHandler>(state.press,
                                           [](IPointerUpHandler& h) { h.OnPointerUp(state.data); });
                state.press.reset();
                state.click.reset();
            }
        }
        if (state.data.dragging && (state.data.delta.x != 0 || state.data.delta.y != 0)) {
            // Cancelling the press above cleared state.press, so pointerPress is refreshed before
            // handlers see it.
            Sync(state.data);
            Execute<IDragHandler>(state.drag, [](IDragHandler& h) { h.OnDrag(state.data); });
        }
    }
    if (Input::GetMouseButtonUp(0)) {
        Sync(state.data);
        GameObject* hit = TopHit(position);
        Execute<IPointerUpHandler>(state.press, [](IPointerUpHandler& h) { h.OnPointerUp(state.data); });
        // The release may land on another child, as long as the climb from there reaches the same
        // click handler.
        if (state.click && FindHandler<IPointerClickHandler>(hit) == state.click.get())
            Execute<IPointerClickHandler>(state.click,
                                          [](IPointerClickHandler& h) { h.OnPointerClick(state.data); });
        if (state.data.dragging)
            Execute<IEndDragHandler>(state.drag, [](IEndDragHandler& h) { h.OnEndDrag(state.data); });
        state = {};
    }
}

bool EventSystem::IsPointerOverGameObject() {
    if (state.active && state.beganOnUI) return true;
    return TopHit(Input::pointerPosition()) != nullptr;
}

bool EventSystem::IsPointerOverUIAbove(const std::string& sortingLayer) {
    GameObject* hit = TopHit(Input::pointerPosition());
    const Canvas* canvas = nullptr;
    // The nearest canvas at or above the hit object decides the layer; no hit means false.
    for (GameObject* o = hit; o && !canvas;
         o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr)
        canvas = o->GetComponent<Canvas>();
    return canvas && SortingLayer::GetLayerValueFromName(canvas->sortingLayerName) >=
                         SortingLayer::GetLayerValueFromName(sortingLayer);
}

// Forgets the press without sending up or end-drag events.
void EventSystem::Reset() {
    state = {};
}
