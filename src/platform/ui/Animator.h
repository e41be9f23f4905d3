#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"

class GameObject;

// A clip starts the tweens of one animation on the animator's object and hands them back, so that
// the next clip can stop them.
using AnimationClip = std::function<std::vector<Tween*>(GameObject& object)>;

// Named triggers that play clips. A trigger stops the tweens of the clip that was playing (without
// completing them) and starts its own clip; an unknown trigger does nothing. A trigger set while the
// object is inactive plays when it becomes active; defaultClip plays whenever it becomes active.
class Animator : public Component {
  public:
    std::string defaultClip;
    // Game time (false: real time, for pop-ups that animate while the game is paused).
    bool scaledTime = true;

    void AddClip(const std::string& trigger, AnimationClip clip) { _clips[trigger] = std::move(clip); }
    bool HasClip(const std::string& trigger) const { return _clips.count(trigger) != 0; }
    void SetTrigger(const std::string& trigger);
    void ResetTrigger(const std::string& trigger);
    // Stops the running clip where it is.
    void StopPlayback();
    bool IsPlaying() const;
    const std::string& currentClip() const { return _current; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void PlayClip(const std::string& name);
    std::map<std::string, AnimationClip> _clips;
    std::vector<Ref<Tween>> _running;
    std::string _current;
    std::string _pending;
};
