#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"
#include "platform/ui/UIEvent.h"

// A timeline: steps at fixed times from its start. A step either calls back or starts a tween (which
// Stop ends).
struct TimelineAsset {
    struct Step {
        float at = 0;
        std::function<void()> callback;
        std::function<Tween*()> tween;
    };
    std::vector<Step> steps;
    // Seconds; the last step's time when left at 0.
    float duration = 0;

    TimelineAsset& Call(float at, std::function<void()> callback) {
        steps.push_back({at, std::move(callback), nullptr});
        return *this;
    }
    TimelineAsset& Start(float at, std::function<Tween*()> tween) {
        steps.push_back({at, nullptr, std::move(tween)});
        return *this;
    }
    float Length() const;
};

// Plays a timeline on game time, frame by frame.
class PlayableDirector : public Component {
  public:
    enum class WrapMode { None, Hold, Loop };
    enum class PlayState { Paused, Playing };

    TimelineAsset playableAsset;
    WrapMode extrapolationMode = WrapMode::None;
    bool playOnAwake = false;
    // Real time instead of game time.
    bool unscaledTime = false;
    UIEvent<PlayableDirector*> played;
    UIEvent<PlayableDirector*> stopped;

    // From the start (also when already playing); the steps at time 0 run at once.
    void Play();
    // Back to the start, without running the remaining steps; the tweens it started stop.
    void Stop();
    void Pause();
    void Resume();
    PlayState state() const { return _playing && !_paused ? PlayState::Playing : PlayState::Paused; }
    double time() const { return _time; }
    double duration() const { return playableAsset.Length(); }

  protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

  private:
    void RunDue();
    void KillTweens();
    bool _playing = false;
    bool _paused = false;
    double _time = 0;
    std::vector<bool> _done;
    std::vector<Ref<Tween>> _tweens;
};
