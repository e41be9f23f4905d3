/*
 * Switches toggles and keeps those of a group exclusive. A click or a setter goes through Set,
 * which has the group's NotifyOn turn the others off. NotifyOn writes _isOn directly instead of
 * calling Set, which could refuse to turn off the toggle it finds active. Toggles leave their
 * group when destroyed or regrouped.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

Toggle::~Toggle() {
    if (ToggleGroup* g = _group.get()) g->Unregister(this);
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.get()) old->Unregister(this);
    _group = group;
    if (group) {
        group->Register(this);
        // A toggle that joins while on wins: the one that was on in the group goes off.
        if (_isOn) group->NotifyOn(this, true);
    }
}

void Toggle::Set(bool value, bool notify) {
    if (_isOn == value) return;
    ToggleGroup* g = _group.get();
    // The last one on in a group that needs one stays on.
    if (!value && g && !g->allowSwitchOff && g->ActiveToggle() == this) return;
    // Stored before the group is told and before listeners run, so that they read the new value
    // from isOn.
    _isOn = value;
    if (value && g) g->NotifyOn(this, notify);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(value);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(_isOn);
}

void ToggleGroup::Register(Toggle* t) {
    if (std::find(_toggles.begin(), _toggles.end(), Ref<Toggle>(t)) == _toggles.end())
        _toggles.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    std::erase_if(_toggles, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::NotifyOn(Toggle* on, bool notify) {
    // Works on a copy, since a listener may register or unregister toggles and so change _toggles
    // during the loop.
    const auto toggles = _toggles;
    for (const auto& r : toggles) {
        Toggle* t = r.get();
        if (!t || t == on || !t->_isOn) continue;
        t->_isOn = false;
        t->ShowGraphic();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return ActiveToggle() != nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (const auto& r : _toggles)
        if (Toggle* t = r.get(); t && t->_isOn) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const auto toggles = _toggles;
    for (const auto& r : toggles) {
        Toggle* t = r.get();
        if (!t || !t->_isOn) continue;
        // Bypasses Set, so this clears the group even when allowSwitchOff is false.
        t->_isOn = false;
        t->ShowGraphic();
        if (notify) t->onValueChanged.Invoke(false);
    }
}
