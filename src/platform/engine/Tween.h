#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

class GameObject;

enum class Ease { Linear, OutCubic, InCubic, InOutCubic, OutQuad, OutBack, Curve };

// A curve through (time, value) keys, straight between them; times run from 0 to 1.
struct AnimationCurve {
    std::vector<Vector2> keys;
    float Evaluate(float t) const;
    static AnimationCurve EaseInOut();
};

float Evaluate(Ease ease, float t);

// One running change over time. Made through the Tweens functions below and driven once per frame;
// the first step comes in the frame after it was made.
class Tween : public Object {
  public:
    Tween* SetEase(Ease ease) {
        _ease = ease;
        return this;
    }
    Tween* SetEase(AnimationCurve curve) {
        _ease = Ease::Curve;
        _curve = std::move(curve);
        return this;
    }
    Tween* SetDelay(float seconds) {
        _delay = seconds;
        return this;
    }
    // Runs on real time instead of game time.
    Tween* SetUpdate(bool unscaled) {
        _unscaled = unscaled;
        return this;
    }
    Tween* OnComplete(std::function<void()> callback) {
        _onComplete = std::move(callback);
        return this;
    }
    // Stops; with complete, jumps to the end and runs the completion first.
    void Kill(bool complete = false);
    bool IsActive() const { return !_killed && !_finished; }
    float Duration() const { return _duration; }
    // Seconds on its own clock until it next has something to do: 0 while it changes something
    // every frame, the time to its next call when it only waits.
    float Due() const;

  protected:
    friend class TweenManager;
    Tween(Object* target, GameObject* owner, float duration);
    virtual void Begin() {}
    virtual void Apply(float easedProgress) = 0;
    // Where in its run it next acts, when it acts only at moments (calls, sequences); none when it
    // changes something every frame.
    virtual std::optional<float> NextMoment() const { return std::nullopt; }
    // Advances; true when done.
    bool Step(float deltaTime, float unscaledDeltaTime);
    void Finish();

    Ref<Object> _target;
    Ref<GameObject> _owner;
    bool _hasTarget;
    float _duration;
    float _elapsed = 0;
    float _delay = 0;
    bool _begun = false;
    bool _killed = false;
    bool _finished = false;
    bool _unscaled = false;
    int _createdFrame;
    Ease _ease = Ease::Linear;
    AnimationCurve _curve;
    std::function<void()> _onComplete;
};

// Timed steps one after the other: waits and calls.
class Sequence : public Tween {
  public:
    Sequence* AppendInterval(float seconds);
    Sequence* AppendCallback(std::function<void()> callback);

  private:
    friend class TweenManager;
    using Tween::Tween;
    void Apply(float) override;
    std::optional<float> NextMoment() const override;
    struct Step {
        float at;
        std::function<void()> callback;
        bool done = false;
    };
    std::vector<Step> _steps;
};

class TweenManager {
  public:
    template <class T, class... Args>
    T* Add(Args&&... args) {
        auto tween = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
        T* raw = tween.get();
        _pending.push_back(std::move(tween));
        return raw;
    }
    void Update(float deltaTime, float unscaledDeltaTime);
    // Stops every tween of the object (and of its components) without completing them.
    int Kill(const Object* target, bool complete = false);
    int ActiveCount() const;
    // Real seconds until a tween next has something to do (infinity when none runs).
    float Due(float timeScale) const;
    void Clear();

  private:
    std::vector<std::unique_ptr<Tween>> _running;
    std::vector<std::unique_ptr<Tween>> _pending;
};

// The tween facility: the game's usual moves.
namespace Tweens {
Tween* Move(GameObject* object, Vector3 worldTarget, float duration);
Tween* LocalMove(GameObject* object, Vector3 localTarget, float duration);
Tween* Scale(GameObject* object, Vector3 target, float duration);
// A number from one value to another; the setter sees every step.
Tween* Value(Object* target, float from, float to, float duration, std::function<void(float)> setter);
// A colour from its present value (read when the tween begins) to the target.
Tween* ColorTo(Object* target, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
               float duration);
Tween* DelayedCall(float delay, std::function<void()> callback, Object* target = nullptr);
Sequence* NewSequence(Object* target = nullptr);
// Stops every tween of the object and its components, without completing them.
int Kill(const Object* target, bool complete = false);
}  // namespace Tweens
