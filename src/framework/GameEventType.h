#pragma once
#include <string>

#include "framework/EnumKey.h"
#include "platform/engine/Enum.h"

BM_ENUM(GameEventType, InitLevel, PickATile, MoveHintTiles, RewindATile, RewindATileSucessfully, UseAHint,
        UseAHintSucessfully, ReloadLevel, ReloadLevelSucessfully, CheckGameStatus, ChangeBackgroundSkin,
        WinTilesCombo, LoseLevel, WinLevel, ReviveLevel, RestartLevel, PlayNextLevel, NativeAdLoaded,
        NativeAdFailedToLoad, StartWatchingRewardedAds, OpenPopUp, ClosePopUp, HasWifiTurnedOn);

BM_ENUM(TutorialEventType, StartTutorial1, StartTutorial2, StartTutorial3, StartTutorial4, FinishTutorial1,
        FinishTutorial2, FinishTutorial3, FinishTutorial4, PickATileTutorial1, PickATileTutorial2,
        DisableTilePickability, EnableTilePickability);

// The member name of a game or tutorial event key, "?" for any other key.
inline std::string EventName(const EnumKey& key) {
    if (key.Is<GameEventType>()) return std::string(EnumName(static_cast<GameEventType>(key.value)));
    if (key.Is<TutorialEventType>()) return std::string(EnumName(static_cast<TutorialEventType>(key.value)));
    return "?";
}
