#pragma once
#include <string>
#include <vector>

#include "framework/EnumKey.h"
#include "framework/EventDeclaration.h"

struct Level;
class TileGUI;
class NativeAd;

// Every event of the game, each declared once with what it carries. Raises and listeners are checked
// against these lines when they compile:
//   EventManager::Invoke<GameEventType::WinLevel>(stars);
//   EventManager::AddListener<GameEventType::WinLevel>(this, &GameScene::OnWinLevel);
//   EventManager::RemoveListener<GameEventType::WinLevel>(Callback<int>(this, &GameScene::OnWinLevel));
// A new event is one more line at the end of its list; brindlemoor-sim's raise picks it up by itself.
#define BM_GAME_EVENTS(X)                   \
    X(InitLevel, Level)                     \
    X(PickATile, TileGUI*)                  \
    X(MoveHintTiles, std::vector<TileGUI*>) \
    X(RewindATile)                          \
    X(RewindATileSucessfully)               \
    X(UseAHint)                             \
    X(UseAHintSucessfully)                  \
    X(ReloadLevel)                          \
    X(ReloadLevelSucessfully)               \
    X(CheckGameStatus)                      \
    X(ChangeBackgroundSkin, int)            \
    X(WinTilesCombo)                        \
    X(LoseLevel)                            \
    X(WinLevel, int)                        \
    X(ReviveLevel)                          \
    X(RestartLevel)                         \
    X(PlayNextLevel)                        \
    X(NativeAdLoaded, NativeAd*)            \
    X(NativeAdFailedToLoad)                 \
    X(StartWatchingRewardedAds)             \
    X(OpenPopUp)                            \
    X(ClosePopUp, int)                      \
    X(HasWifiTurnedOn)                      \
    X(OpenAdvertisedPlace, int)
BM_DECLARE_EVENTS(GameEventType, BM_GAME_EVENTS)

#define BM_TUTORIAL_EVENTS(X) \
    X(StartTutorial1)         \
    X(StartTutorial2)         \
    X(StartTutorial3)         \
    X(StartTutorial4)         \
    X(FinishTutorial1)        \
    X(FinishTutorial2)        \
    X(FinishTutorial3)        \
    X(FinishTutorial4)        \
    X(PickATileTutorial1)     \
    X(PickATileTutorial2)     \
    X(DisableTilePickability) \
    X(EnableTilePickability)
BM_DECLARE_EVENTS(TutorialEventType, BM_TUTORIAL_EVENTS)

// The member name of a game or tutorial event key, "?" for any other key.
inline std::string EventName(const EnumKey& key) {
    if (key.Is<GameEventType>()) return std::string(EnumName(static_cast<GameEventType>(key.value)));
    if (key.Is<TutorialEventType>()) return std::string(EnumName(static_cast<TutorialEventType>(key.value)));
    return "?";
}
