#pragma once
#include <cstdint>
#include <optional>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;
class AudioClip;

// The sound output: SDL_mixer on a sound card, or the null device (no output; sources still keep
// their play state and clip time, so the game behaves the same).
class AudioDevice {
  public:
    // Opens the sound card; an error message when it cannot (the null device stays in use).
    static std::optional<std::string> OpenMixer();
    static void UseNull();
    static bool IsMixerOpen();
    // Everything stands still while paused (the app went to the background).
    static void PauseAll();
    static void ResumeAll();
    static bool paused();

    // Engine side. Channels are handed out per playing source (owner); calls of a source that no
    // longer owns the channel do nothing. A clip that streams plays on the one stream channel, which
    // the latest such source takes over.
    static constexpr int StreamChannel = 1 << 20;
    static int Play(AudioClip& clip, bool loop, float volume, uint64_t owner);
    static void Stop(int channel, uint64_t owner);
    static void SetVolume(int channel, uint64_t owner, float volume);
    static void Forget(Mix_Chunk* chunk);
    static void Forget(Mix_Music* music);
    // Whether a clip is streaming now (paused or not).
    static bool IsStreaming();
    // What the stream does, as the mixer has it.
    struct StreamState {
        bool playing = false;
        bool paused = false;
        float volume = 0;
    };
    static StreamState Stream();
};
