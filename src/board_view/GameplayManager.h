#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/Level.h"
#include "core/LevelSource.h"
#include "core/rules/GameState.h"
#include "core/rules/PlayState.h"
#include "framework/Singleton.h"

class BoardGUI;
class TileStackGUI;
class TileGUI;

// Runs one level of play: loads it, deals the board, starts play after the intro and pauses while
// pop-ups are open. It owns the level's PlayState: every tap, booster, revive and frame becomes a
// move through Apply, and what happened is handed to the board and the tray to draw. The result
// pop-ups follow once that drawing has had its time.
class GameplayManager : public Singleton<GameplayManager> {
  public:
    BoardGUI* _boardGUI = nullptr;
    TileStackGUI* _tileStackGUI = nullptr;
    // Set by the scene's builder before the first frame.
    LevelSource levelSource;

    // The next free drawing order: tiles raised over the board or flying take it.
    int TileGUISortingOrder = 0;

    // The level's play; none before a level has loaded or when it could not be.
    const PlayState* Play() const { return _play ? &*_play : nullptr; }
    int AchievedStars() const { return _play ? _play->clock.stars : 0; }
    bool HasPickedATile() const { return _play && _play->clock.hasPickedATile; }
    bool IsPlaying() const { return _gameState == GameState::Playing; }
    bool IsNotPlaying() const { return _gameState == GameState::NotPlaying; }
    // Won or lost from the move that settled it until a revive or the next load: nothing the
    // player does may change the level while its result is on its way.
    bool IsDecided() const { return _play && _play->IsDecided(); }
    // Whether a tap on this tile would pick it: on the board and covered by none.
    bool IsPickable(int tile) const { return _play && _play->IsPickable(tile); }
    bool IsOnBoard(int tile) const { return _play && _play->IsOnBoard(tile); }
    GameState CurrentGameState() const { return _gameState; }
    const Level& CurrentLevel() const { return _level; }
    // Seconds since the level was loaded: the intro's clock.
    float CurrentGameTime() const { return _currentGameTime; }
    // Why the last level could not be loaded; empty when it was.
    const std::string& LoadError() const { return _loadError; }

    void SetGameState(GameState gameState);
    void LoadLevel();
    // One frame of the star clock. Counted where the screen counts its frame: after the frame's
    // taps have been played and before its tweens run.
    void AdvanceClock(float deltaTime);
    // Deals these types onto the board's tiles in board order (tests and the simulator set up a
    // board so); false when the counts differ.
    bool Deal(const std::vector<TileType>& types);

    void OnPickATile(TileGUI* tileGUI);
    void OnRewindATile();
    void OnUseAHint();
    void OnReloadLevel();
    void OnCheckGameStatus();
    void OnLoseLevel();
    void OnReviveLevel();
    void OnLoadLevel();
    void OnOpenPopUp();
    void OnClosePopUp(int numberOfShownPopUps);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    Routine ReloadRoutine();
    // Play starts (or goes on) once the intro is over, no pop-up is open and the level is not decided.
    void ResumeIfFree();
    std::vector<Happening> Move(const PlayMove& move);
    // The booster's turns in the move's play are the purse's, which the store and the free
    // boosters change during a level.
    void Restock(Booster booster);
    // Hands what happened to the board and the tray, in order.
    void Present(const std::vector<Happening>& happened);
    // Ends the play now, as the level's end was told from outside the play.
    void Settle(PlayOutcome outcome);
    // Runs after the delay unless another level has been loaded meanwhile.
    void After(float delay, std::function<void()> then);

    Level _level;
    std::optional<PlayState> _play;
    // Counts the loads, so that a result on its way to a level that is gone is not shown.
    int _playNumber = 0;
    // The frame whose tick the star clock has counted last.
    int _clockFrame = -1;
    GameState _gameState = GameState::NotPlaying;
    bool _hasStartedGame = false;
    float _currentGameTime = 0;
    bool _levelLoaded = false;
    int _shownPopUps = 0;
    std::string _loadError;
};
