#include "framework/BackgroundMusic.h"

#include "framework/SoundManager.h"

void BackgroundMusic::Start() {
    SoundManager* manager = SoundManager::Instance();
    manager->PlayNewBackgroundMusic(manager->backgroundMusicClip, _fadeDuration, _volume, nullptr);
}
