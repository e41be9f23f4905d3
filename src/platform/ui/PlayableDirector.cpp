/*
 * Runs a timeline's steps as its clock passes their times, then holds, loops or ends. Play resets
 * the clock and the done flags and runs what is due at 0; after that, each Update while playing
 * and not paused adds the frame's time, runs newly due steps and only then looks at the end. The
 * flags in _done run parallel to the asset's steps, and _tweens keeps what the steps started so
 * that Play and Stop can end it.
 */
#include "platform/ui/PlayableDirector.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/engine/World.h"

float TimelineAsset::Length() const {
    if (duration > 0) return duration;
    float last = 0;
    for (const auto& s : steps) last = std::max(last, s.at);
    return last;
}

void PlayableDirector::Awake() {
    if (playOnAwake) Play();
}

void PlayableDirector::Play() {
    KillTweens();
    _playing = true;
    _paused = false;
    _time = 0;
    _done.assign(playableAsset.steps.size(), false);
    played.Invoke(this);
    RunDue();
}

void PlayableDirector::Stop() {
    KillTweens();
    const bool was = _playing;
    _playing = false;
    _paused = false;
    _time = 0;
    // Comes last, so a listener that calls Play again is not undone by the resets above.
    if (was) stopped.Invoke(this);
}

void PlayableDirector::Pause() {
    if (_playing) _paused = true;
}
void PlayableDirector::Resume() {
    _paused = false;
}

void PlayableDirector::KillTweens() {
    for (auto& ref : _tweens)
        if (Tween* t = ref.get()) t->Kill(false);
    _tweens.clear();
}

void PlayableDirector::RunDue() {
    // Steps may stop or restart the director; each pass checks it is still the same run.
    for (std::size_t i = 0; i < playableAsset.steps.size() && i < _done.size(); ++i) {
        if (_done[i] || playableAsset.steps[i].at > _time + kTimeEpsilon) continue;
        _done[i] = true;
        // A copy, since the callback may change the asset's steps while it runs.
        const auto step = playableAsset.steps[i];
        if (step.callback) step.callback();
        if (step.tween)
            if (Tween* t = step.tween()) _tweens.emplace_back(t);
        if (!_playing) return;
    }
}

void PlayableDirector::Update() {
    if (!_playing || _paused) return;
    _time += unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
    RunDue();
    if (!_playing) return;
    const double length = playableAsset.Length();
    if (_time + kTimeEpsilon < length) {
        // Its steps start tweens of their own: in between, it needs a frame only for the next step
        // or its end.
        double next = length - _time;
        // With the clock at 0.4, the next step at 1 and the end at 3, a frame is asked for within
        // 0.6 seconds.
        for (std::size_t i = 0; i < playableAsset.steps.size() && i < _done.size(); ++i)
            if (!_done[i]) next = std::min<double>(next, playableAsset.steps[i].at - _time);
        World::Current().RequestFrameWithin(static_cast<float>(std::max(0.0, next)), unscaledTime);
        return;
    }
    switch (extrapolationMode) {
        case WrapMode::Hold:
            _time = length;
            break;
        case WrapMode::Loop:
            // The excess carries over: at 2.1 with a length of 2, the next pass starts at 0.1.
            _time = length > 0 ? _time - length : 0;
            _done.assign(playableAsset.steps.size(), false);
            RunDue();
            break;
        case WrapMode::None:
            _playing = false;
            _time = 0;
            stopped.Invoke(this);
            break;
    }
}

void PlayableDirector::OnDisable() {
    if (_playing) Stop();
}
