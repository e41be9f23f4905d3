/*
 * Keeps the current map and level in step with the saved record while levels are loaded and won.
 * LoadGameLevel reads a file, parses it, and only then lets UseLoadedLevel store a fallback pair,
 * so a failure changes nothing. _current is the pair to play, while _loadedLevel holds the ids
 * written inside the loaded file, and the tutorials follow the latter. Files are reached only
 * through the two callbacks given to the constructor.
 */
#include "progress/GameProgress.h"

#include "core/LevelFile.h"
#include "core/rules/WalletRules.h"

// Holds savedData by reference, so the record must outlive this object.
GameProgress::GameProgress(SavedData& savedData, ResourceExists exists, LoadResourceText loadText)
    : _savedData(savedData),
      _exists(std::move(exists)),
      _loadText(std::move(loadText)),
      _current{savedData.CurrentMapID(), savedData.CurrentLevelID()} {}

bool GameProgress::LevelExists(LevelRef level) const {
    return _exists(WorldMapProgress::LevelPath(level.mapID, level.levelID));
}

void GameProgress::InitializeWorldMapData() {
    _current = {_savedData.CurrentMapID(), _savedData.CurrentLevelID()};
    const auto shipped = WorldMapProgress::ProbeShippedLevels([this](int mapID, int levelID) {
        return LevelExists({mapID, levelID});
    });
    if (const auto& stored = _savedData.WorldMap()) {
        // Stored with the next save.
        WorldMapProgress::AddMissingLevels(*stored, shipped);
        return;
    }
    _savedData.SetWorldMap(WorldMapProgress::BuildWorldMap(shipped));
}

Expected<GameProgress::LevelFile> GameProgress::ReadCurrentLevelFile() const {
    LevelRef chosen = _current;
    // With no file for map 3 level 12, this tries map 3 level 1 and then map 1 level 1. _current
    // stays untouched, so the error below names the pair that was asked for.
    if (!LevelExists(chosen)) chosen = {_current.mapID, 1};
    if (!LevelExists(chosen)) chosen = {1, 1};
    if (!LevelExists(chosen))
        return MakeError("no level file for map " + std::to_string(_current.mapID) + " level " +
                         std::to_string(_current.levelID) + ", nor for map 1 level 1");
    LevelFile file;
    file.ref = chosen;
    file.path = WorldMapProgress::LevelPath(chosen.mapID, chosen.levelID);
    file.name = LevelFileName(chosen.mapID, chosen.levelID);
    auto text = _loadText(file.path);
    if (!text) return MakeError("cannot read the level file " + file.path + ": " + text.ErrorMessage());
    file.text = std::move(*text);
    return file;
}

Expected<Level> GameProgress::LoadGameLevel() {
    auto file = ReadCurrentLevelFile();
    if (!file) return file.GetError();
    Expected<Level> level = ReadLevel(file->text, file->name);
    if (!level) return level;
    // Reached only after a successful parse, so a failed load keeps the previous CurrentLevel.
    _currentLevel = level.Value();
    UseLoadedLevel(file->ref, {level.Value().mapID, level.Value().levelID});
    return level;
}

void GameProgress::UseLoadedLevel(LevelRef loadedFrom, LevelRef levelOwnIds) {
    _loadedLevel = levelOwnIds;
    // The setters write to the record, so they run only for a part that differs; an ordinary load
    // without a fallback writes nothing.
    if (loadedFrom.mapID != _current.mapID) SetMapID(loadedFrom.mapID);
    if (loadedFrom.levelID != _current.levelID) SetLevelID(loadedFrom.levelID);
}

void GameProgress::CompleteLevel(int achievedStars) {
    // Declared first so that it spans all the setters below, which then count as one change of the
    // record.
    SavedData::Batch win(_savedData);
    // Stands in when the record has no world map, so the rules below work on an empty one.
    WorldMap none;
    WorldMap& worldMap = _savedData.WorldMap() ? *_savedData.WorldMap() : none;
    WorldMapProgress::RecordStars(worldMap, _current, achievedStars);
    // Asked before _current moves on below, since it concerns the level just won.
    _finishedEveryLevel = WorldMapProgress::IsLastLevel(worldMap, _current);
    _savedData.SetAchievedStarsForChest(
        WalletRules::Grant(_savedData.AchievedStarsForChest(), achievedStars));
    _current = WorldMapProgress::AdvanceAfterWin(worldMap, _current);
    _savedData.SetCurrentMapID(_current.mapID);
    _savedData.SetCurrentLevelID(_current.levelID);
    // Stars and unlocks were written into the stored map in place through the reference above;
    // setting the same map again passes them to the record as a change.
    _savedData.SetWorldMap(_savedData.WorldMap());
}

void GameProgress::SetMapID(int selectedMapID) {
    _current.mapID = selectedMapID;
    _savedData.SetCurrentMapID(selectedMapID);
}

void GameProgress::SetLevelID(int selectedLevelID) {
    _current.levelID = selectedLevelID;
    _savedData.SetCurrentLevelID(selectedLevelID);
}

std::string GameProgress::LevelInfo() const {
    return "Level " + std::to_string(_current.mapID) + " - " + std::to_string(_current.levelID);
}

TutorialFlags GameProgress::Tutorials() const {
    return {{_savedData.HasCompletedTutorial1(), _savedData.HasCompletedTutorial2(),
             _savedData.HasCompletedTutorial3(), _savedData.HasCompletedTutorial4()}};
}

LevelFlow GameProgress::FlowFor(int mapID, int levelID) const {
    // The flags are read from the record at each call, so completing a tutorial changes the answer
    // without reloading the level.
    return FlowRules::ForLevel(mapID, levelID, Tutorials());
}

LevelFlow GameProgress::LoadedLevelFlow() const {
    return _loadedLevel ? FlowFor(_loadedLevel->mapID, _loadedLevel->levelID) : LevelFlow{};
}

bool GameProgress::CanShowTutorial(int tutorial) const {
    return _loadedLevel && LoadedLevelFlow().tutorial == tutorial;
}

bool GameProgress::FinishedAllTutorials() const {
    return FlowRules::FinishedAllTutorials(Tutorials());
}
