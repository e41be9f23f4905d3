/*
 * Plays one clip's tweens at a time and remembers which to stop. SetTrigger plays at once on an
 * active object, else stores the name for OnEnable, where a newer trigger replaces an older one.
 * OnDisable stops the tweens.
 */
#include "platform/ui/Animator.h"

#include "platform/engine/GameObject.h"

void Animator::SetTrigger(const std::string& trigger) {
    if (!HasClip(trigger)) return;
    if (!isActiveAndEnabled()) {
        _pending = trigger;
        return;
    }
    PlayClip(trigger);
}

void Animator::ResetTrigger(const std::string& trigger) {
    if (_pending == trigger) _pending.clear();
}

void Animator::StopPlayback() {
    for (auto& ref : _running)
        if (Tween* t = ref.get()) t->Kill(false);
    _running.clear();
}

bool Animator::IsPlaying() const {
    for (const auto& ref : _running)
        if (Tween* t = ref.get(); t && t->IsActive()) return true;
    return false;
}

void Animator::PlayClip(const std::string& name) {
    StopPlayback();
    _current = name;
    auto it = _clips.find(name);
    if (it == _clips.end() || !it->second) return;
    for (Tween* t : it->second(*gameObject())) {
        if (!t) continue;
        t->SetUpdate(!scaledTime);
        _running.emplace_back(t);
    }
}

void Animator::OnEnable() {
    // A stored trigger wins over defaultClip and is used up here, so the next enabling plays the
    // default again.
    std::string next = std::move(_pending);
    _pending.clear();
    if (next.empty()) next = defaultClip;
    if (!next.empty()) PlayClip(next);
}

void Animator::OnDisable() {
    StopPlayback();
}
