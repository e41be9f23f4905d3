#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "framework/Singleton.h"
#include "framework/SoundSettings.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Enum.h"

BM_ENUM(ButtonSoundType, NormalButton, SupportButton);

// Plays the music and the short effects for the whole run. Effects come from a pool of sources
// that grows when it runs dry; a source goes back by itself when its clip has played.
class SoundManager : public PersistentSingleton<SoundManager> {
  public:
    static constexpr int initialAudioSources = 30;
    static constexpr int extraAudioSources = 5;

    AudioClipPtr pickTileSFXClip;
    AudioClipPtr winComboSFXClip;
    AudioClipPtr winLevelSFXClip;
    AudioClipPtr loseLevelSFXClip;
    AudioClipPtr backgroundMusicClip;
    // The home screen's track and the second play track.
    static constexpr const char* HomeMusicPath = "sounds/MusicHome.ogg";
    static constexpr const char* CalmMusicPath = "sounds/MusicCalm.ogg";
    AudioClipPtr homeMusicClip;
    AudioClipPtr calmMusicClip;
    AudioClipPtr normalButtonClickSFXClip;
    AudioClipPtr supportButtonClickSFXClip;
    AudioClipPtr purchasedSuccessfullyClickSFXClip;

    // Where the two switches are read from when the manager starts and kept when they change.
    // Without it they start on and last for the run only.
    void UseSettings(std::unique_ptr<SoundSettings> settings);

    // Loads the game's clips from the assets folder; a missing one stays silent.
    void LoadDefaultClips();

    AudioSource* PlaySound(const AudioClipPtr& sfxClip, float volume = 1.0f);
    AudioSource* PlaySound(const std::vector<AudioClipPtr>& sfxClips, int clipIndex, float volume = 1.0f);
    AudioSource* PlaySound(const AudioClipPtr& sfxClip, Transform& parentTransform, float volume = 1.0f,
                           bool setParent = true);
    AudioSource* PlaySound(const AudioClipPtr& sfxClip, Vector3 position, float volume = 1.0f);
    void SetBgm(bool soundBgm);
    void SetSfx(bool soundSFXOn);
    void PlayBackgroundMusic(const AudioClipPtr& clip, float volume, float fadeDuration);
    void PlayNewBackgroundMusic(const AudioClipPtr& newBackgroundMusicClip, float fadeDuration,
                                float volume = 1.0f, std::function<void()> callback = nullptr);
    void StopBackgroundMusic(float fadeDuration, std::function<void()> callback = nullptr);
    void PauseSound();
    void UnpauseSound();
    void ReturnAudioSourceToPool(AudioSource* audioSource);
    void StopSound(AudioSource* source);

    bool SoundBGMOn() const { return _soundBGMOn; }
    bool SoundSFXOn() const { return _soundSFXOn; }
    AudioSource* BackgroundMusicSource() const { return _backgroundMusic; }
    int AvailableCount() const { return static_cast<int>(_availableAudioSources.size()); }
    int PlayingCount() const { return static_cast<int>(_playingAudioSources.size()); }

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

  private:
    void MakeSources(int count);
    AudioSource* GetAudioSource();
    Routine FadeIn(AudioSource* source, float fadeDuration);
    Routine FadeOut(AudioSource* source, float fadeDuration, AudioClipPtr newClip, float volume,
                    std::function<void()> callback);

    std::unique_ptr<SoundSettings> _settings;
    bool _soundBGMOn = true;
    bool _soundSFXOn = true;
    AudioSource* _backgroundMusic = nullptr;
    // The music's one fade at a time: a new one takes over from where the volume is.
    RoutineHandle _musicFade;
    void FadeMusic(Routine fade);
    // Weak, as the sources' objects are children and may go first when the manager is torn down.
    std::vector<Ref<AudioSource>> _availableAudioSources;
    std::vector<Ref<AudioSource>> _playingAudioSources;
};
