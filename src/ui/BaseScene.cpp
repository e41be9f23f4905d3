/*
 * Keeps _openEntries, ordered from bottom to top, as the record of what is open; SyncStacks
 * rebuilds the two public vectors from it. Opening creates the fader, brings up the pop-up, fills
 * it and then adds its entry, while closing raises the event, removes the entry and fades the
 * fader out. Both end by syncing the vectors and then placing the touch shield. Pop-ups still
 * hiding move to _closingPopUps, so the shield can cover them until OnPopUpHidden runs. MayAct
 * judges controls by the same entries.
 */
#include "ui/BaseScene.h"

#include <algorithm>

#include "ads/AdvertisedPlace.h"
#include "ads/HouseAdNetwork.h"
#include "board_view/CameraManager.h"
#include "board_view/ResolutionBasedScaler.h"
#include "framework/EventManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/AlertPopUp.h"
#include "ui/StorePopUp.h"
#include "ui/UIDefinition.h"

void BaseScene::Start() {
    EventManager::AddListener<GameEventType::OpenAdvertisedPlace>(this, &BaseScene::OnOpenAdvertisedPlace);
    // Our advertisements offer only what this screen can open.
    HouseAdNetwork::offered = [self = Ref<BaseScene>(this)](AdvertisedPlace place) {
        // Only Maps can be refused here; once this scene is gone the Ref is empty and the answer
        // is true for every place.
        return !self || place != AdvertisedPlace::Maps || self->OffersMaps();
    };
    ScalePopUp(_alertPopUp.get());
    ScalePopUp(_storePopUp.get());
    ScalePopUp(_themePopUp.get());
}

void BaseScene::ScalePopUp(GameObject* popUp) {
    if (!popUp) return;
    if (auto* scaler = popUp->GetComponentInChildren<ResolutionBasedScaler>(true)) scaler->Scale();
}

void BaseScene::OpenPopupNow(bool fadeBackground, bool boolraycastTarget, bool darkerFader, GameObject* popUp,
                             const std::function<void(GameObject&)>& onOpened) {
    if (!popUp) return;
    // Opened again while open, it would need two closes to go: it only takes the new content.
    if (IsOpen(popUp)) {
        onOpened(*popUp);
        return;
    }
    // Listeners run before the entry is added, so OpenPopUpCount() does not include this pop-up
    // yet.
    EventManager::Invoke<GameEventType::OpenPopUp>();
    OpenEntry entry{Ref<GameObject>(popUp), {}};
    if (fadeBackground) {
        Transform* parent = popUp->transform().parent();
        GameObject* panel = GameObject::Create("FaderPanel", parent ? parent->gameObject() : nullptr);
        panel->AddComponent<RectTransform>()->Stretch();
        auto* image = panel->AddComponent<Image>();
        image->color = {0, 0, 0, 0};
        image->raycastTarget = boolraycastTarget;
        entry.panel = panel;
        StartCoroutine(FadeIn(Ref<Image>(image), faderTime, darkerFader));
    }
    if (auto* p = popUp->GetComponent<PopUp>()) {
        p->Init(this);
        p->Open();
    } else {
        popUp->transform().SetAsLastSibling();
        popUp->SetActive(true);
    }
    onOpened(*popUp);
    _openEntries.push_back(std::move(entry));
    SyncStacks();
    PlaceTouchShield();
}

void BaseScene::ClosePopup(GameObject* popUp) {
    SyncStacks();
    auto it = std::find_if(_openEntries.rbegin(), _openEntries.rend(),
                           [popUp](const OpenEntry& e) { return e.popUp.get() == popUp; });
    if (!popUp || it == _openEntries.rend()) return;
    // The count still includes the pop-up being closed, so closing the last one sends 1.
    EventManager::Invoke<GameEventType::ClosePopUp>(static_cast<int>(currentPopups.size()));
    // The handlers may have opened or closed others: find it again.
    it = std::find_if(_openEntries.rbegin(), _openEntries.rend(),
                      [popUp](const OpenEntry& e) { return e.popUp.get() == popUp; });
    if (it == _openEntries.rend()) return;
    // Copied out first, because the erase below destroys the entry that holds it.
    Ref<GameObject> panel = it->panel;
    // base() of a reverse iterator points one element further on, hence the step: with entries A,
    // B, C and it at B, it.base() is C and std::next(it).base() is B.
    _openEntries.erase(std::next(it).base());
    // Only a pop-up still in its hiding phase is kept for the shield; an object without a PopUp
    // component has no such phase to wait for.
    if (auto* p = popUp->GetComponent<PopUp>(); p && p->IsHiding()) _closingPopUps.emplace_back(popUp);
    if (GameObject* p = panel.get()) {
        auto* image = p->GetComponent<Image>();
        // The screen under it is live again while the panel fades.
        if (image) image->raycastTarget = false;
        // The callback destroys the panel through its own Ref, so a panel that went away during
        // the fade is left alone.
        StartCoroutine(FadeOut(Ref<Image>(image), faderTime, [panel] {
            if (GameObject* o = panel.get()) GameObject::Destroy(o);
        }));
    }
    SyncStacks();
    PlaceTouchShield();
}

void BaseScene::ClosePopup() {
    // With nothing open this passes null, and the other overload then returns without closing
    // anything.
    ClosePopup(TopmostPopup());
}

GameObject* BaseScene::TopmostPopup() const {
    for (auto it = _openEntries.rbegin(); it != _openEntries.rend(); ++it)
        if (GameObject* o = it->popUp.get()) return o;
    return nullptr;
}

void BaseScene::SyncStacks() {
    std::erase_if(_openEntries, [](const OpenEntry& e) { return !e.popUp; });
    currentPopups.clear();
    currentPanels.clear();
    for (const OpenEntry& e : _openEntries) {
        currentPopups.push_back(e.popUp);
        // Pop-ups opened without a fader add no panel, so the two vectors can differ in length and
        // their indexes need not correspond.
        if (e.panel) currentPanels.push_back(e.panel);
    }
}

void BaseScene::PlaceTouchShield() {
    std::erase_if(_closingPopUps, [](const Ref<GameObject>& p) {
        const PopUp* popUp = p ? p->GetComponent<PopUp>() : nullptr;
        return !popUp || !popUp->IsHiding();
    });
    GameObject* top = TopmostPopup();
    // With no pop-up open, the newest closing one supplies the parent, so the shield outlasts the
    // last close until the hiding ends.
    GameObject* reference = top ? top : (_closingPopUps.empty() ? nullptr : _closingPopUps.back().get());
    Transform* parent = reference ? reference->transform().parent() : nullptr;
    if (!parent) {
        if (GameObject* shield = _touchShield.get()) shield->SetActive(false);
        return;
    }
    GameObject* shield = _touchShield.get();
    if (!shield) {
        // Clear and invisible: it only catches the touches that nothing above it takes.
        shield = GameObject::Create("TouchShield", parent->gameObject());
        shield->AddComponent<RectTransform>()->Stretch();
        auto* image = shield->AddComponent<Image>();
        image->color = {0, 0, 0, 0};
        image->raycastTarget = true;
        _touchShield = shield;
    } else if (shield->transform().parent() != parent) {
        shield->transform().SetParent(parent, false);
    }
    shield->SetActive(true);
    // Just under the topmost open pop-up, and above every pop-up still closing: a finger that taps
    // twice finds nothing of the closing one or of what it uncovers until it has gone.
    shield->transform().SetAsLastSibling();
    // The shield went to the end first, so its old place does not shift the other indexes. With
    // the screen at 0, a fader at 1 and the open pop-up at 2, the shield takes 2 and pushes the
    // pop-up to 3. If a closing pop-up sits at 3, the result is max(2, 3 + 1) = 4, which covers
    // the open one too until the closing one has gone.
    int at = top ? top->transform().GetSiblingIndex() : 0;
    // Sibling indexes compare only under one parent, so closing pop-ups elsewhere are passed over.
    for (const Ref<GameObject>& closing : _closingPopUps)
        if (closing->transform().parent() == parent)
            at = std::max(at, closing->transform().GetSiblingIndex() + 1);
    shield->transform().SetSiblingIndex(at);
}

void BaseScene::OnPopUpHidden() {
    // The pop-up must report IsHiding() as false by now, or the pruning step keeps it and the
    // shield stays above it.
    PlaceTouchShield();
}

void BaseScene::CloseTopmostPopup() {
    SyncStacks();
    GameObject* top = TopmostPopup();
    if (!top) return;
    if (auto* p = top->GetComponent<PopUp>()) {
        p->Close();
    } else {
        // An object without a PopUp has no Close of its own, so both halves happen here: the
        // bookkeeping, then the hiding.
        ClosePopup(top);
        top->SetActive(false);
    }
}

bool BaseScene::MayAct(const GameObject& control) const {
    const PopUp* owning = PopUp::Owning(control);
    if (!owning) return NoPopUpOpened();
    const GameObject* owner = owning->gameObject();
    if (IsOpen(owner)) return owner == TopmostPopup();
    // A pop-up of this scene that is not open is closed or closing; one shown without this scene
    // (by hand, in a test) is its own business while it is there.
    return owning->parentScene.get() != this && !owning->IsHiding() && owner->activeInHierarchy();
}

BaseScene* BaseScene::SceneOf(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* found = t->gameObject()->GetComponent<BaseScene>()) return found;
    return FindObjectOfType<BaseScene>();
}

void BaseScene::OpenAlertPopUp(const std::string& title, const std::string& description) {
    OpenPopup<AlertPopUp>(true, true, false, _alertPopUp.get(),
                          [title, description](AlertPopUp& alert) { alert.Init(title, description); });
}

void BaseScene::OpenStorePopUp(FreeItemType freeItemType) {
    if (!_storePopUp) {
        OpenAlertPopUp(std::string(UIDefinition::AlertTitle),
                       std::string(UIDefinition::FeatureNotImplementedDescription));
        return;
    }
    OpenPopup<StorePopUp>(true, true, false, _storePopUp.get(),
                          [freeItemType](StorePopUp& store) { store.Init(freeItemType); });
}

void BaseScene::OpenThemePopUp() {
    if (_themePopUp) {
        OpenPopup<PopUp>(true, true, false, _themePopUp.get());
        return;
    }
    OpenAlertPopUp(std::string(UIDefinition::AlertTitle),
                   std::string(UIDefinition::FeatureNotImplementedDescription));
}

void BaseScene::OnOpenAdvertisedPlace(int place) {
    switch (static_cast<AdvertisedPlace>(place)) {
        case AdvertisedPlace::Maps:
            OpenAdvertisedMaps();
            break;
        case AdvertisedPlace::Skins:
            if (!IsOpen(_themePopUp.get())) OpenThemePopUp();
            break;
        case AdvertisedPlace::Store:
            // Opening the store again while it is open would call Init with None and replace the
            // item type it was opened for.
            if (!IsOpen(_storePopUp.get())) OpenStorePopUp(FreeItemType::None);
            break;
    }
}

bool BaseScene::IsOpen(const GameObject* popUp) const {
    return popUp && std::any_of(_openEntries.begin(), _openEntries.end(),
                                [popUp](const OpenEntry& open) { return open.popUp.get() == popUp; });
}

Routine BaseScene::FadeIn(Ref<Image> image, float time, bool darkerFader) {
    if (!image) co_return;
    const float a0 = image->color.a;
    float t = 0;
    image->color.a = a0;
    while (true) {
        co_await NextFrame();
        if (!image) co_return;
        t += Time::unscaledDeltaTime / time;
        if (t < 1 - kTimeEpsilon) {
            // The ramp heads for 0.5 and the last step sets the final value: from 0 over 0.25 s,
            // alpha is 0.25 after 0.125 s and ends at 156 / 256 = 0.61, or 216 / 256 = 0.84 when
            // darker.
            image->color.a = a0 + (0.5f - a0) * t;
        } else {
            image->color.a =
                static_cast<float>(darkerFader ? darkerFaderPanelAlpha : normalFaderPanelAlpha) / 256.0f;
            co_return;
        }
    }
}

Routine BaseScene::FadeOut(Ref<Image> image, float time, std::function<void()> onComplete) {
    const float a0 = image ? image->color.a : 0;
    float t = 0;
    while (true) {
        co_await NextFrame();
        t += Time::unscaledDeltaTime / time;
        if (t < 1 - kTimeEpsilon) {
            if (image) image->color.a = a0 * (1 - t);
        } else {
            // Runs even when the image is gone, since the caller's clean-up depends on it.
            if (onComplete) onComplete();
            co_return;
        }
    }
}
