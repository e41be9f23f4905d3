#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Enum.h"

BM_ENUM(MusicTrack, Home, Play);

// Starts its scene's music when the scene starts: the home track from the first screen on, the
// play tracks in levels. The same clip asked for again plays on unbroken; another one takes over
// with a fade.
class BackgroundMusic : public Component {
  public:
    float _fadeDuration = 2.0f;
    float _volume = 0.5f;
    MusicTrack _track = MusicTrack::Play;
    // A change of track: the old one fades out and the new one in, quicker than the first fade-in
    // from silence so the change does not leave a gap.
    static constexpr float changeFadeDuration = 0.6f;

  protected:
    void Start() override;
};
