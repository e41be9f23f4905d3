/*
 * Changes values over time and fires callbacks at set moments. The Tweens functions add a tween to
 * the current world's manager, which keeps it pending until the next Update and then steps it
 * frame by frame. Step uses up the delay, lets Begin read the start value once, and calls Apply
 * with eased progress until the duration is reached and the completion runs. Due reports how long
 * stepping can wait. The manager owns the tweens, so a pointer handed out is good only until
 * Update drops the ended tween or Clear empties the lists.
 */
#include "platform/engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

// Keys must be sorted by x, since the first key at or past t closes the segment. Outside the keys
// the end values hold; without keys t comes back unchanged. Keys (0, 0) and (0.5, 1) give 0.5 at t
// = 0.25.
float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return t;
    if (t <= keys.front().x) return keys.front().y;
    if (t >= keys.back().x) return keys.back().y;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].x) {
            const Vector2 a = keys[i - 1], b = keys[i];
            const float span = b.x - a.x;
            return span <= 0 ? b.y : a.y + (b.y - a.y) * (t - a.x) / span;
        }
    }
    return keys.back().y;
}

AnimationCurve AnimationCurve::EaseInOut() {
    AnimationCurve curve;
    for (int i = 0; i <= 16; ++i) {
        const float t = static_cast<float>(i) / 16.0f;
        curve.keys.push_back({t, t * t * (3 - 2 * t)});
    }
    return curve;
}

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
        // There are no keys to read here, so Curve acts as linear; Step evaluates the tween's own
        // curve instead.
        case Ease::Curve:
            return t;
        case Ease::OutCubic: {
            const float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InCubic:
            return t * t * t;
        case Ease::InOutCubic:
            // The second half mirrors the first: 0.25 gives 0.0625 and 0.75 gives 0.9375.
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            // Overshoots before settling: t = 0.5 gives about 1.088, and t = 1 gives exactly 1.
            return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        }
    }
    return t;
}

namespace {
// The owner lets a kill aimed at a game object also reach tweens whose target is one of its
// components.
GameObject* OwnerOf(Object* target) {
    if (auto* object = dynamic_cast<GameObject*>(target)) return object;
    if (auto* component = dynamic_cast<Component*>(target)) return component->gameObject();
    return nullptr;
}
}  // namespace

// _hasTarget is stored because a Ref to a destroyed object reads as null, just like a tween made
// without a target. A negative duration becomes 0, which completes on the first step.
Tween::Tween(Object* target, GameObject* owner, float duration)
    : _target(target),
      _owner(owner),
      _hasTarget(target != nullptr),
      _duration(std::max(0.0f, duration)),
      _createdFrame(Time::frameCount) {}

void Tween::Kill(bool complete) {
    if (!IsActive()) return;
    if (complete) {
        // A tween killed during its delay has not read its start value yet, and Apply needs it.
        if (!_begun) {
            _begun = true;
            Begin();
        }
        Apply(1);
        Finish();
    }
    _killed = true;
}

void Tween::Finish() {
    _finished = true;
    if (_onComplete) {
        // Moved out first so that it runs once. _finished is already set, so a Kill from inside
        // the callback does nothing.
        auto callback = std::move(_onComplete);
        _onComplete = nullptr;
        callback();
    }
}

bool Tween::Step(float deltaTime, float unscaledDeltaTime) {
    if (!IsActive()) return true;
    if (_hasTarget && !_target) return true;  // its object is gone: stop without completing
    float step = _unscaled ? unscaledDeltaTime : deltaTime;
    if (_delay > 0) {
        _delay -= step;
        if (_delay > kTimeEpsilon) return false;
        // Time past the end of the delay counts towards the run: a delay of 0.1 and a step of 0.25
        // leave 0.15.
        step = std::max(0.0f, -_delay);
        _delay = 0;
    }
    if (!_begun) {
        _begun = true;
        Begin();
        // Begin can run a caller's getter, which may kill this tween.
        if (!IsActive()) return true;
    }
    _elapsed += step;
    // A zero duration always ends here, so the division below never sees it.
    if (_elapsed + kTimeEpsilon >= _duration) {
        Apply(1);
        // Apply may run a setter or callback that kills the tween; the completion must not follow
        // then.
        if (IsActive()) Finish();
        return true;
    }
    const float progress = _elapsed / _duration;
    Apply(_ease == Ease::Curve ? _curve.Evaluate(progress) : ::Evaluate(_ease, progress));
    return !IsActive();
}

float Tween::Due() const {
    if (!IsActive()) return std::numeric_limits<float>::infinity();
    // Due at once, so that the next step can drop it.
    if (_hasTarget && !_target) return 0;
    const float delay = std::max(0.0f, _delay);
    const std::optional<float> moment = NextMoment();
    if (!moment) return delay > kTimeEpsilon ? delay : 0;
    // With a delay of 1, a moment at 2 and nothing elapsed, this gives 3.
    return std::max(0.0f, delay + *moment - _elapsed);
}

Sequence* Sequence::AppendInterval(float seconds) {
    _duration += std::max(0.0f, seconds);
    return this;
}

Sequence* Sequence::AppendCallback(std::function<void()> callback) {
    // The call is placed at the length so far: an interval of 1, a call and an interval of 2 put
    // it at 1 in a run of 3.
    _steps.push_back({_duration, std::move(callback)});
    return this;
}

std::optional<float> Sequence::NextMoment() const {
    // The end counts as a moment too, since the completion runs there.
    float next = _duration;
    for (const Step& step : _steps)
        if (!step.done) next = std::min(next, step.at);
    return next;
}

void Sequence::Apply(float progress) {
    // A completing Kill calls Apply(1) while _elapsed is still behind; using the full duration
    // runs the steps that are left.
    const float now = progress >= 1 ? _duration : _elapsed;
    for (std::size_t i = 0; i < _steps.size() && IsActive(); ++i) {
        if (_steps[i].done || _steps[i].at > now + kTimeEpsilon) continue;
        // Marked before the call, so that a callback which completes the sequence does not run
        // itself again.
        _steps[i].done = true;
        // A copy, because a callback that appends can reallocate _steps while it is running.
        auto callback = _steps[i].callback;
        if (callback) callback();
    }
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    // A tween takes its first step in the frame after the one it was made in.
    for (auto& tween : _pending) _running.push_back(std::move(tween));
    _pending.clear();
    // Tweens that callbacks add during this pass go to _pending, so the indexes into _running stay
    // valid.
    const std::size_t n = _running.size();
    std::vector<bool> done(n, false);
    for (std::size_t i = 0; i < n; ++i)
        if (_running[i]->_createdFrame < Time::frameCount)
            done[i] = _running[i]->Step(deltaTime, unscaledDeltaTime);
    std::size_t keep = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (!done[i] && _running[i]->IsActive()) _running[keep++] = std::move(_running[i]);
    _running.resize(keep);
}

// Killed tweens stay in their lists until the next Update, so completions run here without
// shifting the indexes.
int TweenManager::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    int count = 0;
    auto killIn = [&](std::vector<std::unique_ptr<Tween>>& list) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            Tween* t = list[i].get();
            if (t->IsActive() && (t->_target.get() == target || t->_owner.get() == target)) {
                t->Kill(complete);
                ++count;
            }
        }
    };
    killIn(_running);
    killIn(_pending);
    return count;
}

int TweenManager::ActiveCount() const {
    int count = 0;
    for (const auto& t : _running) count += t->IsActive();
    for (const auto& t : _pending) count += t->IsActive();
    return count;
}

float TweenManager::Due(float timeScale) const {
    // Pending tweens are moved to the running list by Update, so it has to be called without
    // waiting.
    if (!_pending.empty()) return 0;
    float due = std::numeric_limits<float>::infinity();
    for (const auto& t : _running) {
        const float own = t->Due();
        if (own <= 0) return 0;
        if (t->_unscaled)
            due = std::min(due, own);
        else if (timeScale > 0)
            due = std::min(due, own / timeScale);
    }
    return due;
}

void TweenManager::Clear() {
    _running.clear();
    _pending.clear();
}

namespace {
class MoveTween : public Tween {
  public:
    MoveTween(GameObject* object, Vector3 end, float duration, bool local)
        : Tween(object, object, duration), _object(object), _end(end), _local(local) {}

  private:
    // Read when the run begins, so a delayed move starts from wherever the object is by then.
    void Begin() override {
        _start = _local ? _object->transform().localPosition : _object->transform().position();
    }
    void Apply(float t) override {
        const Vector3 p = Vector3::Lerp(_start, _end, t);
        if (_local)
            _object->transform().localPosition = p;
        else
            _object->transform().SetPosition(p);
    }
    GameObject* _object;
    Vector3 _start, _end;
    bool _local;
};

class ScaleTween : public Tween {
  public:
    ScaleTween(GameObject* object, Vector3 end, float duration)
        : Tween(object, object, duration), _object(object), _end(end) {}

  private:
    void Begin() override { _start = _object->transform().localScale; }
    void Apply(float t) override { _object->transform().localScale = Vector3::Lerp(_start, _end, t); }
    GameObject* _object;
    Vector3 _start, _end;
};

// Has no Begin: the start is the given number, and the setter is first called when the tween
// steps, not when it is made.
class ValueTween : public Tween {
  public:
    ValueTween(Object* target, float from, float to, float duration, std::function<void(float)> setter)
        : Tween(target, OwnerOf(target), duration), _from(from), _to(to), _setter(std::move(setter)) {}

  private:
    void Apply(float t) override { _setter(_from + (_to - _from) * t); }
    float _from, _to;
    std::function<void(float)> _setter;
};

class ColorTween : public Tween {
  public:
    ColorTween(Object* target, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
               float duration)
        : Tween(target, OwnerOf(target), duration),
          _getter(std::move(getter)),
          _setter(std::move(setter)),
          _end(to) {}

  private:
    void Begin() override { _start = _getter(); }
    void Apply(float t) override { _setter(Color::Lerp(_start, _end, t)); }
    std::function<Color()> _getter;
    std::function<void(Color)> _setter;
    Color _start, _end;
};

// The delay is passed as the duration, so the call is simply the completion. Naming the end as the
// next moment spares the frames in between.
class CallTween : public Tween {
  public:
    CallTween(Object* target, float delay) : Tween(target, OwnerOf(target), delay) {}

  private:
    void Apply(float) override {}
    std::optional<float> NextMoment() const override { return _duration; }
};
}  // namespace

namespace Tweens {
Tween* Move(GameObject* object, Vector3 worldTarget, float duration) {
    return World::Current().tweens().Add<MoveTween>(object, worldTarget, duration, false);
}
Tween* LocalMove(GameObject* object, Vector3 localTarget, float duration) {
    return World::Current().tweens().Add<MoveTween>(object, localTarget, duration, true);
}
Tween* Scale(GameObject* object, Vector3 target, float duration) {
    return World::Current().tweens().Add<ScaleTween>(object, target, duration);
}
Tween* Value(Object* target, float from, float to, float duration, std::function<void(float)> setter) {
    return World::Current().tweens().Add<ValueTween>(target, from, to, duration, std::move(setter));
}
Tween* ColorTo(Object* target, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
               float duration) {
    return World::Current().tweens().Add<ColorTween>(target, std::move(getter), std::move(setter), to,
                                                     duration);
}
// If a target is given and destroyed before the delay is over, Step stops the tween and the
// callback does not run.
Tween* DelayedCall(float delay, std::function<void()> callback, Object* target) {
    Tween* t = World::Current().tweens().Add<CallTween>(target, delay);
    t->OnComplete(std::move(callback));
    return t;
}
Sequence* NewSequence(Object* target) {
    // Starts with length 0 and grows by appending. Intervals and calls belong before its first
    // step, as an empty sequence completes there.
    return World::Current().tweens().Add<Sequence>(target, OwnerOf(target), 0.0f);
}
int Kill(const Object* target, bool complete) {
    return World::Current().tweens().Kill(target, complete);
}
}  // namespace Tweens
