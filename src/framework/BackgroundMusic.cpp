/*
 * Chooses the scene's clip from those the SoundManager holds and hands it back to be played with a
 * fade and volume.
 */
#include "framework/BackgroundMusic.h"

#include "framework/SoundManager.h"
#include "progress/PlayerPrefsManager.h"

void BackgroundMusic::Start() {
    SoundManager* manager = SoundManager::Instance();
    AudioClipPtr clip = manager->backgroundMusicClip;
    // Without a home or calm clip, or without a PlayerPrefsManager, the default background clip
    // stays chosen.
    if (_track == MusicTrack::Home) {
        if (manager->homeMusicClip) clip = manager->homeMusicClip;
    } else if (PlayerPrefsManager* prefs = PlayerPrefsManager::Existing()) {
        // Maps take turns between the two play tracks.
        if (prefs->SavedData().CurrentMapID() % 2 == 0 && manager->calmMusicClip)
            clip = manager->calmMusicClip;
    }
    const AudioSource* music = manager->BackgroundMusicSource();
    // Only a different clip already playing calls for changeFadeDuration; silence or the same clip
    // uses _fadeDuration.
    const bool changing = music && music->isPlaying() && music->clip && music->clip != clip;
    manager->PlayNewBackgroundMusic(clip, changing ? changeFadeDuration : _fadeDuration, _volume, nullptr);
}
