#include "board_view/GameplayManager.h"

#include <cstdio>

#include "board_view/BoardGUI.h"
#include "board_view/GameplayDefinition.h"
#include "board_view/TileGUI.h"
#include "board_view/TileStackGUI.h"
#include "framework/EventManager.h"
#include "framework/SoundManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

void GameplayManager::Awake() {
    SingletonBase::Awake();
    using G = GameplayManager;
    EventManager::AddListener<GameEventType::PickATile>(this, &G::OnPickATile);
    EventManager::AddListener<GameEventType::MoveHintTiles>(this, &G::OnMoveHintTiles);
    EventManager::AddListener<GameEventType::RewindATile>(this, &G::OnRewindATile);
    EventManager::AddListener<GameEventType::UseAHint>(this, &G::OnUseAHint);
    EventManager::AddListener<GameEventType::ReloadLevel>(this, &G::OnReloadLevel);
    EventManager::AddListener<GameEventType::CheckGameStatus>(this, &G::OnCheckGameStatus);
    EventManager::AddListener<GameEventType::ReviveLevel>(this, &G::OnReviveLevel);
    EventManager::AddListener<GameEventType::RestartLevel>(this, &G::OnLoadLevel);
    EventManager::AddListener<GameEventType::PlayNextLevel>(this, &G::OnLoadLevel);
    EventManager::AddListener<GameEventType::OpenPopUp>(this, &G::OnOpenPopUp);
    EventManager::AddListener<GameEventType::ClosePopUp>(this, &G::OnClosePopUp);
}

void GameplayManager::Start() {
    LoadLevel();
}

void GameplayManager::SetGameState(GameState gameState) {
    if (_gameState != gameState) _gameState = gameState;
}

void GameplayManager::DecideLevel() {
    _decided = true;
    _gameState = GameState::NotPlaying;
}

void GameplayManager::ResumeIfFree() {
    if (_hasStartedGame && !_decided && _shownPopUps == 0) _gameState = GameState::Playing;
}

void GameplayManager::LoadLevel() {
    _hasStartedGame = false;
    _currentGameTime = 0;
    _hasPickedATile = false;
    _decided = false;
    AchievedStars = 0;
    _gameState = GameState::NotPlaying;
    if (!levelSource.IsWired()) {
        _levelLoaded = false;
        _loadError = "No level source is wired to the gameplay.";
        std::fprintf(stderr, "%s\n", _loadError.c_str());
        return;
    }
    auto loaded = levelSource.load();
    if (!loaded) {
        // The player stays where they were; the screen says why.
        _levelLoaded = false;
        _loadError = loaded.ErrorMessage();
        std::fprintf(stderr, "%s\n", _loadError.c_str());
        return;
    }
    _level = std::move(loaded).Value();
    _levelLoaded = true;
    _loadError.clear();
    EventManager::Invoke<GameEventType::InitLevel>(_level);

    const LevelFlow flow = levelSource.flow();
    std::string error;
    if (!_boardGUI->Init(_level, flow.boardVariant, &error)) {
        _levelLoaded = false;
        _loadError = error;
        std::fprintf(stderr, "%s\n", _loadError.c_str());
        return;
    }
    // Compile-checked raises of the four start events, by tutorial number.
    static constexpr void (*startTutorial[])() = {
        nullptr,
        &DeclaredEvent<TutorialEventType::StartTutorial1>::Invoke,
        &DeclaredEvent<TutorialEventType::StartTutorial2>::Invoke,
        &DeclaredEvent<TutorialEventType::StartTutorial3>::Invoke,
        &DeclaredEvent<TutorialEventType::StartTutorial4>::Invoke,
    };
    if (flow.tutorial > 0) startTutorial[flow.tutorial]();
}

void GameplayManager::Update() {
    _currentGameTime += Time::deltaTime;
    if (!_hasStartedGame && _levelLoaded &&
        _currentGameTime + kTimeEpsilon >=
            GameplayDefinition::StartPlayGameDelayTimeFor(_level.numberOfLayers)) {
        // A pop-up opened during the intro keeps the game paused until it closes.
        _hasStartedGame = true;
        ResumeIfFree();
    }
    if (!_hasStartedGame && _levelLoaded)
        World::Current().RequestFrameWithin(
            GameplayDefinition::StartPlayGameDelayTimeFor(_level.numberOfLayers) - _currentGameTime);
}

void GameplayManager::SendToStack(TileGUI* tileGUI, bool byHint) {
    const TileStackData data = _tileStackGUI->GetNextTileStackData(tileGUI);
    if (byHint)
        tileGUI->MoveToStackByHints(data.inStackTilePosition);
    else
        tileGUI->MoveToStack(data.inStackTilePosition);
    _tileStackGUI->InsertATileGUI(tileGUI, data.inStackTilePositionIndex);
}

void GameplayManager::OnPickATile(TileGUI* tileGUI) {
    _hasPickedATile = true;
    _boardGUI->Remove(tileGUI);
    SendToStack(tileGUI, false);
}

void GameplayManager::OnMoveHintTiles(std::vector<TileGUI*> moveHintTileGUIs) {
    for (TileGUI* tile : moveHintTileGUIs) _boardGUI->Remove(tile);
    for (TileGUI* tile : moveHintTileGUIs) SendToStack(tile, true);
}

void GameplayManager::OnUseAHint() {
    if (_decided) return;
    if (_boardGUI->CheckUseHints(_tileStackGUI->TileTypes()))
        EventManager::Invoke<GameEventType::UseAHintSucessfully>();
}

void GameplayManager::OnRewindATile() {
    if (_decided) return;
    Ref<BoardGUI> board(_boardGUI);
    TileGUI* tile = _tileStackGUI->RewindATile([board] {
        if (board) board->UpdateTileGUIStatuses();
    });
    if (!tile) return;
    _boardGUI->Insert(tile);
    EventManager::Invoke<GameEventType::RewindATileSucessfully>();
}

void GameplayManager::OnReloadLevel() {
    if (_decided) return;
    _boardGUI->Reload();
    EventManager::Invoke<GameEventType::ReloadLevelSucessfully>();
}

void GameplayManager::OnReviveLevel() {
    Ref<BoardGUI> board(_boardGUI);
    for (int i = 0; i < GameplayDefinition::ReviveNumberOfTiles; ++i) {
        TileGUI* tile = _tileStackGUI->RewindATile([board] {
            if (board) board->UpdateTileGUIStatuses();
        });
        if (!tile) break;
        _boardGUI->Insert(tile);
    }
    _tileStackGUI->ReviveTiles();
    // The tiles are back on the board: the level is open again, and play resumes once the game
    // over pop-up has gone.
    _decided = false;
    ResumeIfFree();
}

void GameplayManager::OnCheckGameStatus() {
    SoundManager* sound = SoundManager::Instance();
    if (_tileStackGUI->IsEmpty()) {
        sound->PlaySound(sound->winLevelSFXClip, 1.0f);
        // The whole win (stars, unlocks, the next level, the chest's stars and the victory's gold
        // paid as its pop-up opens) is stored once, so a game closed in the middle keeps all or none.
        const int stars = AchievedStars;
        levelSource.complete(stars, [stars] { EventManager::Invoke<GameEventType::WinLevel>(stars); });
    } else {
        sound->PlaySound(sound->loseLevelSFXClip, 1.0f);
        EventManager::Invoke<GameEventType::LoseLevel>();
    }
}

void GameplayManager::OnLoadLevel() {
    StartCoroutine(ReloadRoutine());
}

Routine GameplayManager::ReloadRoutine() {
    _boardGUI->Reset();
    _tileStackGUI->Reset();
    co_await NextFrame();
    LoadLevel();
}

void GameplayManager::OnOpenPopUp() {
    ++_shownPopUps;
    _gameState = GameState::NotPlaying;
}

void GameplayManager::OnClosePopUp(int numberOfShownPopUps) {
    _shownPopUps = numberOfShownPopUps > 0 ? numberOfShownPopUps - 1 : 0;
    // Also during the intro: the player has seen the board and may start.
    if (numberOfShownPopUps == 1 && !_decided) _gameState = GameState::Playing;
}
