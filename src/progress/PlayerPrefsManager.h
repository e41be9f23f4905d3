#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "framework/Singleton.h"
#include "platform/io/Expected.h"
#include "platform/io/PlayerPrefs.h"
#include "progress/SaveStore.h"

// Owns the live saved record for the whole run: loads it when created, stores it after every change
// and makes it durable when a scene loads, when the game pauses and when it quits.
class PlayerPrefsManager : public PersistentSingleton<PlayerPrefsManager> {
  public:
    static constexpr const char* key = SaveStore::key;

    // The folder of the preferences, for tools and tests; set before the instance is made. Without
    // it the platform's data folder of the player is used.
    static void UseDataFolder(std::optional<std::filesystem::path> folder) { dataFolder = std::move(folder); }

    ::SavedData& SavedData() { return Store().SavedData(); }
    Status Save() { return Store().Save(); }
    Status ResetData() { return Store().ResetData(); }
    Status Flush() { return Store().Flush(); }

    std::string LastSaveError() const { return Store().LastSaveError(); }
    // Non-empty when the record found at start could not be read and a new game began.
    const std::string& UnreadableRecordNotice() const { return Store().UnreadableRecordNotice(); }
    // What the first screen the player reads tells them about it, once; empty when nothing.
    const std::string& PlayerNotice() const { return Store().PlayerNotice(); }
    void NoticeShown() { Store().NoticeShown(); }

    // Called by the application loop.
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    // Loads on first use, so the record is there even when asked for before the creation step.
    SaveStore& Store() const;

    static inline std::optional<std::filesystem::path> dataFolder;
    mutable std::unique_ptr<PlayerPrefs> _prefs;
    mutable std::unique_ptr<SaveStore> _store;
};
