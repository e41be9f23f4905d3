#include "progress/SavedData.h"

std::unique_ptr<SavedData> SavedData::Default() {
    auto record = std::make_unique<SavedData>();
    record->_currentMapID = 1;
    record->_currentLevelID = 1;
    record->_rewindTurns = 6;
    record->_hintTurns = 6;
    record->_reloadTurns = 6;
    record->_soundBGMOn = true;
    record->_soundSFXOn = true;
    return record;
}

void SavedData::RunSaveActions() {
    for (const auto& save : _save) save();
}

void SavedData::SetWorldMap(std::shared_ptr<::WorldMap> worldMap) {
    Store(_worldMap, std::move(worldMap));
}
void SavedData::SetCurrentMapID(int32_t value) {
    Store(_currentMapID, value);
}
void SavedData::SetAchievedStarsForChest(int32_t value) {
    Store(_achievedStarsForChest, value);
}
void SavedData::SetCurrentLevelID(int32_t value) {
    Store(_currentLevelID, value);
}
void SavedData::SetSkinIndex(int32_t value) {
    Store(_skinIndex, value);
}
void SavedData::SetThemeIndex(int32_t value) {
    Store(_themeIndex, value);
}
void SavedData::SetGold(int32_t value) {
    Store(_gold, value);
}
void SavedData::SetRewindTurns(int32_t value) {
    Store(_rewindTurns, value);
}
void SavedData::SetHintTurns(int32_t value) {
    Store(_hintTurns, value);
}
void SavedData::SetReloadTurns(int32_t value) {
    Store(_reloadTurns, value);
}
void SavedData::SetSoundBGMOn(bool value) {
    Store(_soundBGMOn, value);
}
void SavedData::SetSoundSFXOn(bool value) {
    Store(_soundSFXOn, value);
}

void SavedData::SetHasSkippedAds(bool value) {
    if (_hasSkippedAds) return;
    Store(_hasSkippedAds, value);
}
void SavedData::SetHasCompletedTutorial1(bool value) {
    Store(_hasCompletedTutorial1, value);
}
void SavedData::SetHasCompletedTutorial2(bool value) {
    Store(_hasCompletedTutorial2, value);
}
void SavedData::SetHasCompletedTutorial3(bool value) {
    Store(_hasCompletedTutorial3, value);
}
void SavedData::SetHasCompletedTutorial4(bool value) {
    Store(_hasCompletedTutorial4, value);
}
