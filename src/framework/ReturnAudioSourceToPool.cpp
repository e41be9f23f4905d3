/*
 * Times an effect source's return to SoundManager from its activation, and cancels the timer on
 * deactivation.
 */
#include "framework/ReturnAudioSourceToPool.h"

#include "framework/SoundManager.h"
#include "platform/engine/Tween.h"

void ReturnAudioSourceToPool::OnEnable() {
    if (!_audioSource) _audioSource = GetComponent<AudioSource>();
    // The clip must be set before the object is activated, since its length is read here; no clip
    // means no delay.
    _destroySourceDelayTime = _audioSource && _audioSource->clip ? _audioSource->clip->length() : 0;
    Ref<AudioSource> source(_audioSource);
    Tweens::DelayedCall(
        _destroySourceDelayTime,
        [source] {
            // Existing() is used so that a late call cannot create a new manager.
            if (source)
                if (SoundManager* manager = SoundManager::Existing())
                    manager->ReturnAudioSourceToPool(source.get());
        },
        this);
}

void ReturnAudioSourceToPool::OnDisable() {
    Tweens::Kill(this);
}
