#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"

// On each effect source: hands it back to the pool when its clip has played.
class ReturnAudioSourceToPool : public Component {
  public:
    AudioSource* _audioSource = nullptr;
    float _destroySourceDelayTime = 0;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};
