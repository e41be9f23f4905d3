/*
 * Opens the save store once, in Awake or on an earlier request, and flushes it on scene load,
 * pause, quit and destruction.
 */
#include "progress/PlayerPrefsManager.h"

#include "platform/engine/World.h"

void PlayerPrefsManager::Awake() {
    PersistentSingleton<PlayerPrefsManager>::Awake();
    // A duplicate instance stops here, before opening the store or subscribing to scene loads.
    if (Existing() != this) return;
    Store();
    World::Current().OnSceneLoaded(this, [this](const std::string&) { Flush(); });
}

SaveStore& PlayerPrefsManager::Store() const {
    if (!_store) {
        std::filesystem::path folder;
        if (dataFolder) {
            folder = *dataFolder;
        } else if (auto platformFolder = PlayerPrefs::DefaultFolder()) {
            folder = *platformFolder;
        } else {
            // Still keep the player's progress somewhere rather than nowhere.
            folder = std::filesystem::current_path() / "userdata";
        }
        // SaveStore keeps a reference to the PlayerPrefs, so that is made first.
        _prefs = std::make_unique<PlayerPrefs>(folder);
        _store = std::make_unique<SaveStore>(*_prefs);
    }
    return *_store;
}

void PlayerPrefsManager::OnApplicationPause(bool paused) {
    if (paused) Flush();
}

void PlayerPrefsManager::OnApplicationQuit() {
    Flush();
}

void PlayerPrefsManager::OnDestroy() {
    // Tests _store directly, as Store() would open one just to flush it.
    if (_store) _store->Flush();
}
