/*
 * Keeps a sound's play state on its own clock, so it runs alike with or without a device. Play
 * starts clip and clock, Update moves the clock and ends or wraps it, and disabling or destroying
 * the source gives up its channel.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace {
// Starts at 1 because AudioDevice takes 0 as no owner.
uint64_t nextId = 1;
}

AudioSource::AudioSource() : _id(nextId++) {}

AudioSource::~AudioSource() {
    AudioDevice::Stop(_channel, _id);
}

void AudioSource::Play() {
    Stop();
    if (!clip) return;
    _playing = true;
    _time = 0;
    const float v = mute ? 0 : volume;
    // This is -1 without a device; the clock still runs.
    _channel = AudioDevice::Play(*clip, loop, v, _id);
    _appliedVolume = v;
}

void AudioSource::Stop() {
    AudioDevice::Stop(_channel, _id);
    _channel = -1;
    _playing = false;
    _time = 0;
}

void AudioSource::SetTime(float seconds) {
    const float length = clip ? clip->length() : 0;
    _time = std::fmax(0.0f, std::fmin(seconds, length));
}

void AudioSource::ApplyVolume() {
    const float v = mute ? 0 : volume;
    if (v == _appliedVolume) return;
    AudioDevice::SetVolume(_channel, _id, v);
    _appliedVolume = v;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    if (!_playing) return;
    // Comes before the pause check, so volume changes reach a paused sound.
    ApplyVolume();
    if (AudioDevice::paused()) return;
    const float length = clip ? clip->length() : 0;
    _time += Time::unscaledDeltaTime;
    if (_time + kTimeEpsilon < length) {
        // A clip that ends stops at its end; a looping one needs no frame to go round.
        if (!loop) World::Current().RequestFrameWithin(length - _time, true);
        return;
    }
    if (loop && length > 0) {
        // 10.3 s into a 10 s clip becomes 0.3, keeping the overshoot.
        _time = std::fmod(_time, length);
    } else {
        Stop();
    }
}
