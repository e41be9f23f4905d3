#pragma once
#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

// Plays a clip on its own mixer channel. Play time runs on real time (unaffected by the time scale)
// and stands still while the device is paused; a clip that does not loop stops at its end. Music is a
// looping source like any other, so its volume can fade. Deactivating the object stops it.
class AudioSource : public Component {
  public:
    AudioClipPtr clip;
    float volume = 1;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = false;

    AudioSource();
    ~AudioSource() override;

    // From the start of the clip; nothing without a clip.
    void Play();
    void Stop();
    bool isPlaying() const { return _playing; }
    // Seconds into the clip.
    float time() const { return _time; }
    void SetTime(float seconds);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void ApplyVolume();
    uint64_t _id;
    bool _playing = false;
    float _time = 0;
    int _channel = -1;
    float _appliedVolume = -1;
};
