#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "progress/WorldMap.h"

// Everything the player keeps between runs. Every setter stores its value and then runs the save
// actions, also when the value did not change, so each change is written at once.
class SavedData {
  public:
    // All zero, false or absent, with no save action: the form a stored record is read into.
    SavedData() = default;
    SavedData(const SavedData&) = delete;
    SavedData& operator=(const SavedData&) = delete;
    SavedData(SavedData&&) = default;
    SavedData& operator=(SavedData&&) = default;

    // A new record holding the first-run values.
    static std::unique_ptr<SavedData> Default();

    // Appends; every appended action runs after each change.
    void SetSaveAction(std::function<void()> saveAction) { _save.push_back(std::move(saveAction)); }

    const std::shared_ptr<::WorldMap>& WorldMap() const { return _worldMap; }
    void SetWorldMap(std::shared_ptr<::WorldMap> worldMap);
    int32_t CurrentMapID() const { return _currentMapID; }
    void SetCurrentMapID(int32_t value);
    int32_t AchievedStarsForChest() const { return _achievedStarsForChest; }
    void SetAchievedStarsForChest(int32_t value);
    int32_t CurrentLevelID() const { return _currentLevelID; }
    void SetCurrentLevelID(int32_t value);
    int32_t SkinIndex() const { return _skinIndex; }
    void SetSkinIndex(int32_t value);
    int32_t ThemeIndex() const { return _themeIndex; }
    void SetThemeIndex(int32_t value);
    int32_t Gold() const { return _gold; }
    void SetGold(int32_t value);
    int32_t RewindTurns() const { return _rewindTurns; }
    void SetRewindTurns(int32_t value);
    int32_t HintTurns() const { return _hintTurns; }
    void SetHintTurns(int32_t value);
    int32_t ReloadTurns() const { return _reloadTurns; }
    void SetReloadTurns(int32_t value);
    bool SoundBGMOn() const { return _soundBGMOn; }
    void SetSoundBGMOn(bool value);
    bool SoundSFXOn() const { return _soundSFXOn; }
    void SetSoundSFXOn(bool value);
    bool HasSkippedAds() const { return _hasSkippedAds; }
    // Once true, stays true: later sets store nothing and save nothing.
    void SetHasSkippedAds(bool value);
    bool HasCompletedTutorial1() const { return _hasCompletedTutorial1; }
    void SetHasCompletedTutorial1(bool value);
    bool HasCompletedTutorial2() const { return _hasCompletedTutorial2; }
    void SetHasCompletedTutorial2(bool value);
    bool HasCompletedTutorial3() const { return _hasCompletedTutorial3; }
    void SetHasCompletedTutorial3(bool value);
    bool HasCompletedTutorial4() const { return _hasCompletedTutorial4; }
    void SetHasCompletedTutorial4(bool value);

  private:
    template <class T>
    void Store(T& field, T value) {
        field = std::move(value);
        RunSaveActions();
    }
    void RunSaveActions();

    std::shared_ptr<::WorldMap> _worldMap;
    int32_t _currentMapID = 0;
    int32_t _currentLevelID = 0;
    int32_t _achievedStarsForChest = 0;
    int32_t _skinIndex = 0;
    int32_t _themeIndex = 0;
    int32_t _gold = 0;
    int32_t _rewindTurns = 0;
    int32_t _hintTurns = 0;
    int32_t _reloadTurns = 0;
    bool _soundBGMOn = false;
    bool _soundSFXOn = false;
    bool _hasSkippedAds = false;
    bool _hasCompletedTutorial1 = false;
    bool _hasCompletedTutorial2 = false;
    bool _hasCompletedTutorial3 = false;
    bool _hasCompletedTutorial4 = false;
    std::vector<std::function<void()>> _save;
};
