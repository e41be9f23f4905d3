#pragma once
#include <string>
#include <vector>

#include "core/Level.h"
#include "core/LevelSource.h"
#include "core/rules/GameState.h"
#include "framework/Singleton.h"

class BoardGUI;
class TileStackGUI;
class TileGUI;

// Runs one level of play: loads it, builds the board, starts play after the intro, routes every
// pick, hint, rewind, reload and revive between board and stack, decides win or loss, and pauses
// while pop-ups are open.
class GameplayManager : public Singleton<GameplayManager> {
  public:
    BoardGUI* _boardGUI = nullptr;
    TileStackGUI* _tileStackGUI = nullptr;
    // Set by the scene's builder before the first frame.
    LevelSource levelSource;

    int TileGUISortingOrder = 0;
    int AchievedStars = 0;

    bool HasPickedATile() const { return _hasPickedATile; }
    bool IsPlaying() const { return _gameState == GameState::Playing; }
    bool IsNotPlaying() const { return _gameState == GameState::NotPlaying; }
    // Won or lost from the move that settled it until a revive or the next load: nothing the
    // player does may change the level while its result is on its way.
    bool IsDecided() const { return _decided; }
    // The last tile has left the board, or the tray filled without a triple.
    void DecideLevel();
    GameState CurrentGameState() const { return _gameState; }
    const Level& CurrentLevel() const { return _level; }
    float CurrentGameTime() const { return _currentGameTime; }
    // Why the last level could not be loaded; empty when it was.
    const std::string& LoadError() const { return _loadError; }

    void SetGameState(GameState gameState);
    void LoadLevel();

    void OnPickATile(TileGUI* tileGUI);
    void OnMoveHintTiles(std::vector<TileGUI*> moveHintTileGUIs);
    void OnRewindATile();
    void OnUseAHint();
    void OnReloadLevel();
    void OnCheckGameStatus();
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
    void SendToStack(TileGUI* tileGUI, bool byHint);

    Level _level;
    GameState _gameState = GameState::NotPlaying;
    bool _hasStartedGame = false;
    float _currentGameTime = 0;
    bool _hasPickedATile = false;
    bool _levelLoaded = false;
    bool _decided = false;
    int _shownPopUps = 0;
    std::string _loadError;
};
