#pragma once
#include "platform/engine/Enum.h"

BM_ENUM(GameEventType, InitLevel, PickATile, MoveHintTiles, RewindATile, RewindATileSucessfully, UseAHint,
        UseAHintSucessfully, ReloadLevel, ReloadLevelSucessfully, CheckGameStatus, ChangeBackgroundSkin,
        WinTilesCombo, LoseLevel, WinLevel, ReviveLevel, RestartLevel, PlayNextLevel, NativeAdLoaded,
        NativeAdFailedToLoad, StartWatchingRewardedAds, OpenPopUp, ClosePopUp, HasWifiTurnedOn);

BM_ENUM(TutorialEventType, StartTutorial1, StartTutorial2, StartTutorial3, StartTutorial4, FinishTutorial1,
        FinishTutorial2, FinishTutorial3, FinishTutorial4, PickATileTutorial1, PickATileTutorial2,
        DisableTilePickability, EnableTilePickability);
