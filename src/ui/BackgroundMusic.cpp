#include "ui/BackgroundMusic.h"

#include "framework/SoundManager.h"
#include "progress/PlayerPrefsManager.h"

void BackgroundMusic::Start() {
    SoundManager* manager = SoundManager::Instance();
    AudioClipPtr clip = manager->backgroundMusicClip;
    // Until a track has arrived (the browser fetches it a moment after the game starts), the
    // level track stands in.
    if (!manager->homeMusicClip)
        manager->homeMusicClip = AudioClip::LoadIfPresent(SoundManager::HomeMusicPath);
    if (!manager->calmMusicClip)
        manager->calmMusicClip = AudioClip::LoadIfPresent(SoundManager::CalmMusicPath);
    if (_track == MusicTrack::Home) {
        if (manager->homeMusicClip) clip = manager->homeMusicClip;
    } else if (PlayerPrefsManager* prefs = PlayerPrefsManager::Existing()) {
        // Maps take turns between the two play tracks.
        if (prefs->SavedData().CurrentMapID() % 2 == 0 && manager->calmMusicClip)
            clip = manager->calmMusicClip;
    }
    const AudioSource* music = manager->BackgroundMusicSource();
    const bool changing = music && music->isPlaying() && music->clip && music->clip != clip;
    manager->PlayNewBackgroundMusic(clip, changing ? changeFadeDuration : _fadeDuration, _volume, nullptr);
}
