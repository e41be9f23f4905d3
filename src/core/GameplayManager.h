#pragma once
#include <string>
#include <vector>

#include "core/GameState.h"
#include "core/Level.h"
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

    int TileGUISortingOrder = 0;
    int AchievedStars = 0;

    bool HasPickedATile() const { return _hasPickedATile; }
    bool IsPlaying() const { return _gameState == GameState::Playing; }
    bool IsNotPlaying() const { return _gameState == GameState::NotPlaying; }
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
    void SendToStack(TileGUI* tileGUI, bool byHint);

    Level _level;
    GameState _gameState = GameState::NotPlaying;
    bool _hasStartedGame = false;
    float _currentGameTime = 0;
    bool _hasPickedATile = false;
    bool _levelLoaded = false;
    std::string _loadError;
};
