#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/Level.h"
#include "core/rules/FlowRules.h"
#include "platform/io/Expected.h"
#include "progress/SavedData.h"
#include "progress/WorldMapProgress.h"

// The world-map progress of the game: which map and level a game plays, the level file it loads,
// and what a won level records and unlocks. Works on the live record; every change of it saves.
class GameProgress {
  public:
    using LevelRef = WorldMapProgress::LevelRef;
    // Whether a text resource exists at the path ("Levels/Map-1_Level-1").
    using ResourceExists = std::function<bool(std::string_view path)>;
    // The text of the resource at the path, or why it cannot be read.
    using LoadResourceText = std::function<Expected<std::string>(std::string_view path)>;

    // A level file ready to be parsed.
    struct LevelFile {
        LevelRef ref;
        std::string path;
        std::string name;  // "Map-1_Level-1"
        std::string text;
    };

    GameProgress(SavedData& savedData, ResourceExists exists, LoadResourceText loadText);

    int CurrentMapID() const { return _current.mapID; }
    int CurrentLevelID() const { return _current.levelID; }

    // Takes the current map and level from the record and brings the world map up to the shipped
    // levels: built on the first run (which saves), new levels of an update added locked (no save).
    void InitializeWorldMapData();

    // Reads the current level's file and keeps the level as CurrentLevel. Where the current pair
    // names no file it loads level 1 of the current map, else map 1 level 1, and stores that pair.
    // A file that cannot be read or parsed is an error, and the record stays as it was.
    Expected<Level> LoadGameLevel();
    // The level loaded last, if any.
    const Level* CurrentLevel() const { return _currentLevel ? &*_currentLevel : nullptr; }

    // The two halves of LoadGameLevel. The file of the current level, or of the fallback; changes
    // nothing.
    Expected<LevelFile> ReadCurrentLevelFile() const;
    // After the file was parsed: keeps the loaded level's own ids (they decide the tutorials) and,
    // when the file was a fallback, stores its pair as the current one.
    void UseLoadedLevel(LevelRef loadedFrom, LevelRef levelOwnIds);

    // Records a won level (stars, chest counter, unlocks) and moves on to the next level, stored
    // once (inside a caller's batch, with the rest of the win).
    void CompleteLevel(int achievedStars);
    // Whether the level won last was the last level of the last map.
    bool FinishedEveryLevel() const { return _finishedEveryLevel; }
    void SetMapID(int selectedMapID);
    void SetLevelID(int selectedLevelID);

    // "Level 2 - 7".
    std::string LevelInfo() const;
    bool CanShowTutorial1() const { return CanShowTutorial(1); }
    bool CanShowTutorial2() const { return CanShowTutorial(2); }
    bool CanShowTutorial3() const { return CanShowTutorial(3); }
    bool CanShowTutorial4() const { return CanShowTutorial(4); }
    bool FinishedAllTutorials() const;
    // What the level loaded last runs with (no tutorial and every booster before a level is loaded).
    LevelFlow LoadedLevelFlow() const;
    // What the level with these ids runs with, by the saved tutorial flags.
    LevelFlow FlowFor(int mapID, int levelID) const;
    TutorialFlags Tutorials() const;

  private:
    bool LevelExists(LevelRef level) const;
    bool CanShowTutorial(int tutorial) const;

    SavedData& _savedData;
    ResourceExists _exists;
    LoadResourceText _loadText;
    LevelRef _current;
    std::optional<LevelRef> _loadedLevel;
    std::optional<Level> _currentLevel;
    bool _finishedEveryLevel = false;
};
