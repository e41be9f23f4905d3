/*
 * Plays effects through pooled sources and music through a single looping source. PlaySound moves
 * an effect source from the available list to the playing one, and ReturnAudioSourceToPool moves
 * it back when the timer on its object fires. Music fades start through FadeMusic, which stops the
 * running fade first so that two never write the volume at once. The sound switches are read from
 * the settings in Start and written back by SetBgm and SetSfx.
 */
#include "framework/SoundManager.h"

#include <algorithm>

#include "framework/ReturnAudioSourceToPool.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"

namespace {
AudioClipPtr LoadClip(const char* path) {
    return AudioClip::Load(path);
}
}  // namespace

void SoundManager::LoadDefaultClips() {
    pickTileSFXClip = LoadClip("sounds/PickTile.ogg");
    winComboSFXClip = LoadClip("sounds/WinCombo.ogg");
    winLevelSFXClip = LoadClip("sounds/WinLevel.ogg");
    loseLevelSFXClip = LoadClip("sounds/LoseLevel.ogg");
    backgroundMusicClip = LoadClip("sounds/BackgroundMusic.ogg");
    // The browser fetches these two after its first frame; they are asked for again when played.
    homeMusicClip = AudioClip::LoadIfPresent(HomeMusicPath);
    calmMusicClip = AudioClip::LoadIfPresent(CalmMusicPath);
    normalButtonClickSFXClip = LoadClip("sounds/NormalButtonClick.ogg");
    supportButtonClickSFXClip = LoadClip("sounds/SupportButtonClick.ogg");
    purchasedSuccessfullyClickSFXClip = LoadClip("sounds/PurchasedSuccessfully.ogg");
}

// Takes ownership, and must be called before Start, the one place where the stored switches are
// read.
void SoundManager::UseSettings(std::unique_ptr<SoundSettings> settings) {
    _settings = std::move(settings);
}

void SoundManager::Awake() {
    SingletonBase::Awake();
    // The base step destroys the object of a duplicate, which must not go on to subscribe to scene
    // loads.
    if (Existing() != this) return;
    World::Current().OnSceneLoaded(this, [this](const std::string&) {
        // Silences effects left from the previous scene. StopSound does not touch the list, so
        // looping over it here is fine; the timers return the sources later.
        for (auto it = _playingAudioSources.rbegin(); it != _playingAudioSources.rend(); ++it)
            StopSound(it->get());
    });
}

void SoundManager::OnEnable() {
    // Each enabling makes a new set, as OnDisable destroys the effect sources and empties both
    // lists. The music source is kept and made only once.
    MakeSources(initialAudioSources);
    if (!_backgroundMusic) {
        GameObject* music = GameObject::Create("BackgroundMusic", gameObject());
        _backgroundMusic = music->AddComponent<AudioSource>();
    }
}

void SoundManager::Start() {
    if (_settings) {
        _soundBGMOn = _settings->SoundBGMOn();
        _soundSFXOn = _settings->SoundSFXOn();
    }
    if (_backgroundMusic) _backgroundMusic->mute = !_soundBGMOn;
    // Effects may have begun before the stored switch was read, so those already playing are
    // brought into line.
    for (auto& s : _playingAudioSources)
        if (s) s->mute = !_soundSFXOn;
}

void SoundManager::OnDisable() {
    for (auto& s : _availableAudioSources)
        if (s) GameObject::Destroy(s->gameObject());
    for (auto& s : _playingAudioSources)
        if (s) GameObject::Destroy(s->gameObject());
    _availableAudioSources.clear();
    _playingAudioSources.clear();
}

void SoundManager::MakeSources(int count) {
    for (int i = 0; i < count; ++i) {
        GameObject* object = GameObject::Create("SFX", gameObject());
        // Deactivated before the returner is added, so that its timer does not start until
        // PlaySound activates the object.
        object->SetActive(false);
        // The leading :: picks the component class; inside this class the plain name means the
        // method.
        auto* returner = object->AddComponent<::ReturnAudioSourceToPool>();
        auto* source = object->AddComponent<AudioSource>();
        returner->_audioSource = source;
        _availableAudioSources.push_back(source);
    }
}

AudioSource* SoundManager::GetAudioSource() {
    // Destroyed sources are dropped first, so the emptiness check counts only live ones and
    // front() below is usable.
    std::erase_if(_availableAudioSources, [](const Ref<AudioSource>& s) { return !s; });
    if (_availableAudioSources.empty()) MakeSources(extraAudioSources);
    AudioSource* source = _availableAudioSources.front().get();
    _availableAudioSources.erase(_availableAudioSources.begin());
    return source;
}

AudioSource* SoundManager::PlaySound(const AudioClipPtr& sfxClip, float volume) {
    // Null means that nothing plays, either because effects are off or because there is no clip;
    // the other overloads pass it on.
    if (!_soundSFXOn || !sfxClip) return nullptr;
    AudioSource* source = GetAudioSource();
    // The clip goes in before activation because the returner reads its length in OnEnable. Volume
    // and mute are reset since StopSound or SetSfx may have changed them during an earlier use.
    source->clip = sfxClip;
    source->volume = volume;
    source->mute = false;
    source->gameObject()->SetActive(true);
    source->Play();
    _playingAudioSources.push_back(source);
    return source;
}

AudioSource* SoundManager::PlaySound(const std::vector<AudioClipPtr>& sfxClips, int clipIndex, float volume) {
    if (sfxClips.empty() || !_soundSFXOn) return nullptr;
    // An index out of range plays the nearest clip: with 3 clips, 7 plays the last and -1 the
    // first.
    clipIndex = std::clamp(clipIndex, 0, static_cast<int>(sfxClips.size()) - 1);
    return PlaySound(sfxClips[static_cast<std::size_t>(clipIndex)], volume);
}

AudioSource* SoundManager::PlaySound(const AudioClipPtr& sfxClip, Transform& parentTransform, float volume,
                                     bool setParent) {
    AudioSource* source = PlaySound(sfxClip, volume);
    if (!source) return nullptr;
    if (setParent) {
        // The source now follows the parent until ReturnAudioSourceToPool takes it back; the other
        // branch only copies the position once.
        source->transform().SetParent(&parentTransform, false);
        source->transform().localPosition = Vector3::zero();
    } else {
        source->transform().SetPosition(parentTransform.position());
    }
    return source;
}

AudioSource* SoundManager::PlaySound(const AudioClipPtr& sfxClip, Vector3 position, float volume) {
    AudioSource* source = PlaySound(sfxClip, volume);
    if (source) source->transform().SetPosition(position);
    return source;
}

void SoundManager::SetBgm(bool soundBgm) {
    if (_backgroundMusic) _backgroundMusic->mute = !soundBgm;
    _soundBGMOn = soundBgm;
    if (_settings) _settings->SetSoundBGMOn(soundBgm);
}

void SoundManager::SetSfx(bool soundSFXOn) {
    // Effects under way are muted and can be heard again if the switch comes back on in time;
    // while it is off, PlaySound starts no new ones.
    for (auto& s : _playingAudioSources)
        if (s) s->mute = !soundSFXOn;
    _soundSFXOn = soundSFXOn;
    if (_settings) _settings->SetSoundSFXOn(soundSFXOn);
}

void SoundManager::PlayBackgroundMusic(const AudioClipPtr& clip, float volume, float fadeDuration) {
    if (!_backgroundMusic) return;
    // A track already playing is left alone, and the volume and fade asked for are not applied to
    // it.
    if (_backgroundMusic->isPlaying() && _backgroundMusic->clip == clip) return;
    _backgroundMusic->Stop();
    _backgroundMusic->clip = clip;
    _backgroundMusic->volume = volume;
    _backgroundMusic->loop = true;
    _backgroundMusic->gameObject()->SetActive(true);
    // The volume set above is the level that FadeIn climbs to. A null clip just leaves the music
    // stopped.
    if (clip) FadeMusic(FadeIn(_backgroundMusic, fadeDuration));
}

void SoundManager::FadeMusic(Routine fade) {
    StopCoroutine(_musicFade);
    _musicFade = StartCoroutine(std::move(fade));
}

Routine SoundManager::FadeIn(AudioSource* source, float fadeDuration) {
    Ref<AudioSource> music(source);
    source->Play();
    float elapsed = 0;
    const float startVolume = source->volume;
    while (music && elapsed <= fadeDuration) {
        // Unscaled time keeps the fade independent of the game's time scale.
        elapsed += Time::unscaledDeltaTime;
        // With a target of 0.8 and a fade of 2, 0.5 elapsed gives 0.2. A zero duration sets the
        // target in the first pass.
        const float v = fadeDuration > 0 ? startVolume * elapsed / fadeDuration : startVolume;
        music->volume = std::clamp(v, 0.0f, 1.0f);
        co_await NextFrame();
    }
}

Routine SoundManager::FadeOut(AudioSource* source, float fadeDuration, AudioClipPtr newClip, float volume,
                              std::function<void()> callback) {
    Ref<AudioSource> music(source);
    float left = fadeDuration;
    const float startVolume = source->volume;
    while (music && left >= 0) {
        left -= Time::unscaledDeltaTime;
        // From 0.6 over 2, with 0.5 left, the volume is 0.15. The last pass takes left below zero,
        // and the clamp turns that into silence.
        const float v = fadeDuration > 0 ? startVolume * left / fadeDuration : 0;
        music->volume = std::clamp(v, 0.0f, 1.0f);
        co_await NextFrame();
    }
    // If the source was destroyed during the fade, no new track starts and the callback does not
    // run.
    if (!music) co_return;
    music->Stop();
    music->clip = nullptr;
    if (newClip) PlayBackgroundMusic(newClip, volume, fadeDuration);
    if (callback) callback();
}

void SoundManager::PlayNewBackgroundMusic(const AudioClipPtr& newClip, float fadeDuration, float volume,
                                          std::function<void()> callback) {
    if (!_backgroundMusic) return;
    if (_backgroundMusic->isPlaying() && _backgroundMusic->clip == newClip) return;
    // A playing track fades out before the new one fades in, each over fadeDuration, so a change
    // with 1 takes about 2 in all. The callback goes with the fade-out.
    if (_backgroundMusic->isPlaying())
        FadeMusic(FadeOut(_backgroundMusic, fadeDuration, newClip, volume, std::move(callback)));
    else
        PlayBackgroundMusic(newClip, volume, fadeDuration);
}

void SoundManager::StopBackgroundMusic(float fadeDuration, std::function<void()> callback) {
    if (!_backgroundMusic) return;
    if (fadeDuration != 0) {
        // With no new clip, the fade-out ends in silence and then runs the callback.
        FadeMusic(FadeOut(_backgroundMusic, fadeDuration, nullptr, 0, std::move(callback)));
    } else {
        // A running fade has to stop first, or it could still change the volume or start the track
        // it was to bring in.
        StopCoroutine(_musicFade);
        _backgroundMusic->Stop();
        _backgroundMusic->clip = nullptr;
    }
}

// Effects are stopped for good and go back by their timers, while the music is only muted.
void SoundManager::PauseSound() {
    for (auto& s : _playingAudioSources)
        if (s) s->Stop();
    if (_backgroundMusic) _backgroundMusic->mute = true;
}

void SoundManager::UnpauseSound() {
    // The music stays muted if its switch is off, so unpausing does not override the player's
    // choice.
    if (_backgroundMusic && _soundBGMOn) _backgroundMusic->mute = false;
}

void SoundManager::ReturnAudioSourceToPool(AudioSource* audioSource) {
    if (!audioSource) return;
    // A source returned twice is ignored; listed twice, it could be handed to two sounds at once.
    for (const auto& s : _availableAudioSources)
        if (s.get() == audioSource) return;
    // Entries of destroyed sources are cleared out on the same pass.
    std::erase_if(_playingAudioSources,
                  [audioSource](const Ref<AudioSource>& s) { return s.get() == audioSource || !s; });
    _availableAudioSources.push_back(audioSource);
    // Brought back under the manager, since PlaySound may have attached it to an object that could
    // be destroyed. Deactivating it then cancels any return timer still pending.
    audioSource->transform().SetParent(&transform(), true);
    audioSource->gameObject()->SetActive(false);
}

// Only silences the source: it stays in the playing list until its timer returns it, and PlaySound
// sets the volume anew.
void SoundManager::StopSound(AudioSource* source) {
    if (source && source->isPlaying()) source->volume = 0;
}
