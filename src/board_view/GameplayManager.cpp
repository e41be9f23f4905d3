#include "board_view/GameplayManager.h"

#include <algorithm>
#include <cstdio>

#include "board_view/BoardGUI.h"
#include "board_view/GameplayDefinition.h"
#include "board_view/TileGUI.h"
#include "board_view/TileStackGUI.h"
#include "framework/EventManager.h"
#include "framework/Extension.h"
#include "framework/SoundManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "platform/engine/World.h"
#include "progress/PlayerPrefsManager.h"
#include "progress/Wallet.h"

void GameplayManager::Awake() {
    SingletonBase::Awake();
    using G = GameplayManager;
    EventManager::AddListener<GameEventType::PickATile>(this, &G::OnPickATile);
    EventManager::AddListener<GameEventType::RewindATile>(this, &G::OnRewindATile);
    EventManager::AddListener<GameEventType::UseAHint>(this, &G::OnUseAHint);
    EventManager::AddListener<GameEventType::ReloadLevel>(this, &G::OnReloadLevel);
    EventManager::AddListener<GameEventType::CheckGameStatus>(this, &G::OnCheckGameStatus);
    EventManager::AddListener<GameEventType::LoseLevel>(this, &G::OnLoseLevel);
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

void GameplayManager::ResumeIfFree() {
    if (_hasStartedGame && !IsDecided() && _shownPopUps == 0) _gameState = GameState::Playing;
}

void GameplayManager::LoadLevel() {
    ++_playNumber;
    _play.reset();
    _hasStartedGame = false;
    _currentGameTime = 0;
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
    auto fail = [this](std::string error) {
        _levelLoaded = false;
        _play.reset();
        _loadError = std::move(error);
        std::fprintf(stderr, "%s\n", _loadError.c_str());
    };
    auto tiles = _level.GetTiles(flow.boardVariant);
    if (!tiles) return fail(tiles.ErrorMessage());
    PlaySetup setup;
    setup.numberOfLayers = _level.numberOfLayers;
    setup.places = PlayRules::LatticeOf(_level.levelEditorTiles);
    for (const auto& tile : tiles.Value()) setup.types.push_back(tile->TileType());
    // The tray shows a triple's time coming back as its tiles vanish.
    setup.tripleRefundDelay = GameplayDefinition::DestroyTilesComboDelayTime;
    _play = PlayState::Start(setup);
    if (!_play) return fail("the level's tiles do not match its slots");
    std::string error;
    if (!_boardGUI->Init(_level, std::move(tiles).Value(), flow.boardVariant, &error)) return fail(error);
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

void GameplayManager::AdvanceClock(float deltaTime) {
    if (!_play) return;
    // The clock runs while the game is in play: the intro, the pop-ups and a decided level hold it.
    Move(IsPlaying() ? PlayMove{move::Resume{}} : PlayMove{move::Pause{}});
    Move(move::Tick{deltaTime});
    _clockFrame = Time::frameCount;
}

bool GameplayManager::Deal(const std::vector<TileType>& types) {
    if (!_play || types.size() != _play->board.size()) return false;
    for (std::size_t i = 0; i < types.size(); ++i) {
        const TileId id = _play->board[i];
        _play->types[static_cast<std::size_t>(id)] = types[i];
        if (TileGUI* view = _boardGUI->View(id)) view->ShowType(types[i]);
    }
    return true;
}

std::vector<Happening> GameplayManager::Move(const PlayMove& move) {
    if (!_play) return {happening::Refused{Refusal::NotOnBoard}};
    auto happened = Apply(*_play, move, [](std::vector<TileType>& types) { Extension::Shuffle(types); });
    // A triple's time comes back as its tiles vanish, counted from the frame after the move. A
    // move played before this frame's clock (a tap) has the clock's tick still to come in its own
    // frame, which the play skips; one played after it (a button, whose press acts from a tween,
    // or between frames) starts counting on the next tick.
    if (_clockFrame == Time::frameCount && !std::holds_alternative<move::Tick>(move))
        for (auto& waited : _play->clock.refunds)
            if (!waited) waited = 0.0f;
    // A decided level takes no more input, from the very move that settled it.
    if (_play->IsDecided()) _gameState = GameState::NotPlaying;
    return happened;
}

void GameplayManager::Restock(Booster booster) {
    // The screen asks for a booster only when the player may use one: its button with a turn in
    // the purse, a lesson for free. The play holds the purse's turns, and the one asked for.
    const int32_t purse = Wallet::Count(PlayerPrefsManager::Instance()->SavedData(), booster);
    if (_play) Move(move::Restock{booster, std::max(purse, 1)});
}

void GameplayManager::After(float delay, std::function<void()> then) {
    const int number = _playNumber;
    Ref<GameplayManager> self(this);
    Tweens::DelayedCall(
        delay,
        [self, number, then = std::move(then)] {
            if (self && self->_playNumber == number) then();
        },
        this);
}

namespace {
bool Refused(const std::vector<Happening>& happened) {
    return happened.size() == 1 && std::holds_alternative<happening::Refused>(happened.front());
}
}  // namespace

void GameplayManager::Present(const std::vector<Happening>& happened) {
    BoardGUI* board = _boardGUI;
    TileStackGUI* stack = _tileStackGUI;
    Ref<BoardGUI> boardRef(board);
    for (const Happening& h : happened) {
        if (const auto* hinted = std::get_if<happening::Hinted>(&h)) {
            // The hinted tiles leave the board together, before the first of them flies.
            for (TileId id : hinted->tiles)
                if (TileGUI* view = board->View(id)) board->Remove(view);
        } else if (const auto* shifted = std::get_if<happening::Shifted>(&h)) {
            stack->MoveSlowInsideStack(*shifted);
        } else if (const auto* picked = std::get_if<happening::Picked>(&h)) {
            TileGUI* view = board->View(picked->tile);
            if (!view) continue;
            const Vector3 slot = stack->SlotPosition(picked->slot);
            if (picked->byHint)
                view->MoveToStackByHints(slot);
            else
                view->MoveToStack(slot);
            stack->InsertATileGUI(view, *picked);
        } else if (const auto* triple = std::get_if<happening::Triple>(&h)) {
            stack->DestroyTilesCombo(*triple);
        } else if (const auto* rewound = std::get_if<happening::Rewound>(&h)) {
            // The tile covers the ones under its place once it has landed there.
            Ref<GameplayManager> self(this);
            const TileId tile = rewound->tile;
            const int number = _playNumber;
            TileGUI* view = stack->RewindATile(*rewound, [self, boardRef, tile, number] {
                if (self && self->_playNumber == number) self->Move(move::Land{tile});
                if (boardRef) boardRef->UpdateTileGUIStatuses();
            });
            if (view) board->Insert(view);
        } else if (const auto* reloaded = std::get_if<happening::Reloaded>(&h)) {
            board->Reload(*reloaded);
        } else if (std::holds_alternative<happening::Revived>(h)) {
            stack->ReviveTiles();
        } else if (std::holds_alternative<happening::TrayFull>(h)) {
            stack->ShowFullTray();
            Ref<TileStackGUI> stackRef(stack);
            // The tray greys, then the loss is told.
            After(GameplayDefinition::FadeTileStackDelayTime, [this, stackRef] {
                if (stackRef) stackRef->FadeInTiles();
                After(GameplayDefinition::FadeTileStackDelayTime,
                      [] { EventManager::Invoke<GameEventType::LoseLevel>(); });
            });
        } else if (std::holds_alternative<happening::BoardCleared>(h)) {
            // Whatever the tray holds settled the level; the result waits for the last flight.
            After(1.0f, [] { EventManager::Invoke<GameEventType::CheckGameStatus>(); });
        }
    }
}

void GameplayManager::OnPickATile(TileGUI* tileGUI) {
    if (!tileGUI) return;
    const auto happened = Move(move::Pick{tileGUI->slotIndex});
    if (Refused(happened)) return;
    _boardGUI->Remove(tileGUI);
    Present(happened);
}

void GameplayManager::OnUseAHint() {
    Restock(Booster::Hint);
    const auto happened = Move(move::Hint{});
    if (Refused(happened)) return;
    std::vector<TileGUI*> views;
    for (const Happening& h : happened)
        if (const auto* hinted = std::get_if<happening::Hinted>(&h))
            for (TileId id : hinted->tiles) views.push_back(_boardGUI->View(id));
    EventManager::Invoke<GameEventType::MoveHintTiles>(views);
    Present(happened);
    EventManager::Invoke<GameEventType::UseAHintSucessfully>();
}

void GameplayManager::OnRewindATile() {
    Restock(Booster::Rewind);
    const auto happened = Move(move::Rewind{.flies = true});
    if (Refused(happened)) return;
    Present(happened);
    EventManager::Invoke<GameEventType::RewindATileSucessfully>();
}

void GameplayManager::OnReloadLevel() {
    Restock(Booster::Reload);
    const auto happened = Move(move::Reload{});
    if (Refused(happened)) return;
    Present(happened);
    EventManager::Invoke<GameEventType::ReloadLevelSucessfully>();
}

void GameplayManager::OnReviveLevel() {
    const auto happened = Move(move::Revive{.flies = true});
    if (Refused(happened)) return;
    Present(happened);
    // The tiles are back on the board: the level is open again, and play resumes once the game
    // over pop-up has gone.
    ResumeIfFree();
}

void GameplayManager::OnCheckGameStatus() {
    if (!_play) return;
    // Asked before the play has settled (a lesson or a test ending the level now), the tray
    // decides: empty wins.
    if (!_play->IsDecided())
        Settle(TileStackRules::IsEmpty(_play->tray) ? PlayOutcome::Won : PlayOutcome::Lost);
    SoundManager* sound = SoundManager::Instance();
    if (_play->outcome == PlayOutcome::Won) {
        sound->PlaySound(sound->winLevelSFXClip, 1.0f);
        const int stars = AchievedStars();
        // The whole win (stars, unlocks, the next level, the chest's stars and the victory's gold
        // paid as its pop-up opens) is stored once, so a game closed in the middle keeps all or none.
        levelSource.complete(stars, [stars] { EventManager::Invoke<GameEventType::WinLevel>(stars); });
    } else {
        sound->PlaySound(sound->loseLevelSFXClip, 1.0f);
        EventManager::Invoke<GameEventType::LoseLevel>();
    }
}

void GameplayManager::OnLoseLevel() {
    // A loss told before the play has settled (a test or a lesson ending the level) settles it, so
    // that the game-over pop-up's revive has a lost level to open again.
    if (_play && !_play->IsDecided()) Settle(PlayOutcome::Lost);
}

void GameplayManager::Settle(PlayOutcome outcome) {
    Move(move::Settle{outcome});
}

void GameplayManager::OnLoadLevel() {
    StartCoroutine(ReloadRoutine());
}

Routine GameplayManager::ReloadRoutine() {
    // What was on its way to the old level's screen is not shown on the next one.
    ++_playNumber;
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
    if (numberOfShownPopUps == 1 && !IsDecided()) _gameState = GameState::Playing;
}
