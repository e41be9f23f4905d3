/*
 * Plays clips through SDL_mixer, or does little but keep the pause flag until OpenMixer succeeds.
 * Play picks the single music stream or an ordinary channel by clip.streams(), notes the owner and
 * returns a number; Stop and SetVolume act only if Owns still matches that number and owner. The
 * state below is shared by these calls and has no lock.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace {
bool mixerOpen = false;
bool isPaused = false;
// 0 means unowned. A sound that ends by itself leaves its owner here until the channel is used
// again or stopped.
std::vector<uint64_t> owners;  // per mixer channel
uint64_t streamOwner = 0;
Mix_Music* streaming = nullptr;
// Set only when OpenMixer started the subsystem, so that one started elsewhere is left running.
bool audioSubsystemStarted = false;

// MIX_MAX_VOLUME is 128, so 0.3 gives 38 and anything above 1 gives 128.
int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool Owns(int channel, uint64_t owner) {
    if (channel == AudioDevice::StreamChannel) return mixerOpen && owner != 0 && streamOwner == owner;
    return mixerOpen && channel >= 0 && channel < static_cast<int>(owners.size()) &&
           owners[static_cast<std::size_t>(channel)] == owner;
}
}  // namespace

std::optional<std::string> AudioDevice::OpenMixer() {
    if (mixerOpen) return std::nullopt;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string("no sound: ") + SDL_GetError();
        audioSubsystemStarted = true;
    }
    Mix_Init(MIX_INIT_OGG);
    // 1024 sample frames at 44100 Hz make a buffer of about 23 ms.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::string error = std::string("no sound: ") + Mix_GetError();
        // Without a device nothing of the sound system stays running: its watch for new devices
        // would wake the process ten times a second for ever.
        Mix_Quit();
        if (audioSubsystemStarted) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            audioSubsystemStarted = false;
        }
        return error;
    }
    // Sized by what the mixer really allocated, so its channel numbers are valid indexes.
    owners.assign(static_cast<std::size_t>(Mix_AllocateChannels(48)), 0);
    mixerOpen = true;
    return std::nullopt;
}

void AudioDevice::UseNull() {
    if (mixerOpen) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_CloseAudio();
        Mix_Quit();
        mixerOpen = false;
    }
    if (audioSubsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioSubsystemStarted = false;
    }
    // Channel numbers that sources still hold stop matching, even after a later OpenMixer, which
    // starts with all owners at 0.
    owners.clear();
    streamOwner = 0;
    streaming = nullptr;
    isPaused = false;
}

bool AudioDevice::IsMixerOpen() {
    return mixerOpen;
}

void AudioDevice::PauseAll() {
    // Set without a mixer too, since AudioSource::Update reads it to hold its clock.
    isPaused = true;
    if (!mixerOpen) return;
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void AudioDevice::ResumeAll() {
    isPaused = false;
    if (!mixerOpen) return;
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

bool AudioDevice::paused() {
    return isPaused;
}

int AudioDevice::Play(AudioClip& clip, bool loop, float volume, uint64_t owner) {
    if (!mixerOpen) return -1;
    if (clip.streams()) {
        Mix_Music* music = clip.music();
        if (!music) return -1;
        // The former owner is not told; Owns turns its later calls away once streamOwner has
        // changed.
        Mix_HaltMusic();
        Mix_VolumeMusic(MixVolume(volume));
        // Counts plays, where Mix_PlayChannel below counts extra repeats: once is 1 here and 0
        // there.
        if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
            streamOwner = 0;
            streaming = nullptr;
            return -1;
        }
        if (isPaused) Mix_PauseMusic();
        streamOwner = owner;
        streaming = music;
        return StreamChannel;
    }
    Mix_Chunk* chunk = clip.chunk();
    if (!chunk) return -1;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        // Every channel busy: grow, effects may overlap freely.
        const int count = Mix_AllocateChannels(static_cast<int>(owners.size()) + 16);
        owners.resize(static_cast<std::size_t>(count), 0);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0) return -1;
    // A channel keeps the volume of its last sound, so it is set on each play.
    Mix_Volume(channel, MixVolume(volume));
    if (isPaused) Mix_Pause(channel);
    owners[static_cast<std::size_t>(channel)] = owner;
    return channel;
}

void AudioDevice::Stop(int channel, uint64_t owner) {
    if (!Owns(channel, owner)) return;
    if (channel == StreamChannel) {
        Mix_HaltMusic();
        streamOwner = 0;
        streaming = nullptr;
        return;
    }
    Mix_HaltChannel(channel);
    owners[static_cast<std::size_t>(channel)] = 0;
}

void AudioDevice::SetVolume(int channel, uint64_t owner, float volume) {
    if (!Owns(channel, owner)) return;
    if (channel == StreamChannel)
        Mix_VolumeMusic(MixVolume(volume));
    else
        Mix_Volume(channel, MixVolume(volume));
}

// Called before a clip frees its samples, so no channel goes on reading them.
void AudioDevice::Forget(Mix_Chunk* chunk) {
    if (!mixerOpen) return;
    for (std::size_t i = 0; i < owners.size(); ++i)
        if (Mix_GetChunk(static_cast<int>(i)) == chunk) {
            Mix_HaltChannel(static_cast<int>(i));
            owners[i] = 0;
        }
}

void AudioDevice::Forget(Mix_Music* music) {
    if (!mixerOpen || !music || streaming != music) return;
    Mix_HaltMusic();
    streamOwner = 0;
    streaming = nullptr;
}

bool AudioDevice::IsStreaming() {
    return mixerOpen && Mix_PlayingMusic() != 0;
}

AudioDevice::StreamState AudioDevice::Stream() {
    if (!mixerOpen) return {};
    // The -1 asks for the volume without changing it; 64 of 128 gives 0.5.
    return {Mix_PlayingMusic() != 0, Mix_PausedMusic() != 0,
            static_cast<float>(Mix_VolumeMusic(-1)) / MIX_MAX_VOLUME};
}
