#pragma once
#include <memory>
#include <string>

#include "core/Level.h"
#include "framework/Singleton.h"
#include "platform/io/Expected.h"
#include "progress/GameProgress.h"

// The map and level a game plays, its loaded level, and what a won level records and unlocks.
// Made after PlayerPrefsManager has loaded the record, which its set-up reads.
class GameManager : public PersistentSingleton<GameManager> {
  public:
    int CurrentMapID() const { return Progress().CurrentMapID(); }
    int CurrentLevelID() const { return Progress().CurrentLevelID(); }
    const Level* CurrentLevel() const { return Progress().CurrentLevel(); }

    void InitializeWorldMapData() { Progress().InitializeWorldMapData(); }
    // A level that cannot be loaded is an error to show; the player stays where they were.
    Expected<Level> LoadGameLevel() { return Progress().LoadGameLevel(); }
    void CompleteLevel(int achievedStars) { Progress().CompleteLevel(achievedStars); }
    void SetMapID(int selectedMapID) { Progress().SetMapID(selectedMapID); }
    void SetLevelID(int selectedLevelID) { Progress().SetLevelID(selectedLevelID); }

    std::string LevelInfo() const { return Progress().LevelInfo(); }
    bool FinishedEveryLevel() const { return Progress().FinishedEveryLevel(); }
    bool CanShowTutorial1() const { return Progress().CanShowTutorial1(); }
    bool CanShowTutorial2() const { return Progress().CanShowTutorial2(); }
    bool CanShowTutorial3() const { return Progress().CanShowTutorial3(); }
    bool CanShowTutorial4() const { return Progress().CanShowTutorial4(); }
    bool FinishedAllTutorials() const { return Progress().FinishedAllTutorials(); }
    // Which tutorial, board variant and boosters (FlowRules): of the level loaded last, or of any.
    LevelFlow LoadedLevelFlow() const { return Progress().LoadedLevelFlow(); }
    LevelFlow FlowFor(int mapID, int levelID) const { return Progress().FlowFor(mapID, levelID); }

    // Why the level could not be loaded at set-up; empty when it was.
    const std::string& SetUpLevelError() const { return _setUpLevelError; }

  protected:
    void Awake() override;

  private:
    // Sets up on first use, so it works even when asked for before the creation step.
    GameProgress& Progress() const;

    mutable std::unique_ptr<GameProgress> _progress;
    mutable std::string _setUpLevelError;
};
