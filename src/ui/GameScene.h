#pragma once
#include <string>

#include "core/Level.h"
#include "ui/BaseScene.h"
#include "ui/LayoutBuilder.h"

class Animator;
class Text;
class NormalButton;

// The controller of the scene where a level is played: title, gold and the three boosters with their
// counts, which boosters a tutorial level allows, and the level's intro banner.
class GameScene : public BaseScene, public ILayoutWired {
  public:
    Ref<Animator> _introPlayGameAnimator;
    Ref<Text> _levelTitleText;
    Ref<Text> _goldText;
    Ref<NormalButton> _rewindButton;
    Ref<NormalButton> _hintButton;
    Ref<NormalButton> _reloadButton;
    Ref<Text> _rewindTurnsText;
    Ref<Text> _hintTurnsText;
    Ref<Text> _reloadTurnsText;
    // Tells the player when a level cannot be played, instead of an empty board.
    Ref<Text> _messageText;
    // Tells the player when progress could not be written to the device.
    Ref<Text> _noticeText;
    float _currentAdsDelayTime = 600.0f;
    bool _hasWatchedAds = false;

    void OnInitLevel(Level level);
    void SetUpHelpButtons(int mapID, int levelID);
    void RewindATile();
    void UseAHint();
    void ReloadLevel();
    void OnRewindATileSucessfully();
    void OnUseAHintSucessfully();
    void OnReloadLevelSucessfully();
    void OnLoseLevel();
    void OnWinLevel(int achievedStars);
    void OnStartWatchingRewardedAds();
    void PlayIntroPlayGameAnimation();
    static std::string GetTimeFormat(float time);
    // "+" when none are left.
    static std::string TurnsText(int turns);
    void Wire(LayoutRefs& refs) override;

    // How long a finished board stays on screen before the way home.
    static constexpr float resultPauseTime = 2.0f;

    void OnFinishTutorial1() { SetUpHelpButtons(1, 1); }
    void OnFinishTutorial2() { SetUpHelpButtons(1, 2); }
    void OnFinishTutorial3() { SetUpHelpButtons(1, 3); }
    void OnFinishTutorial4() { SetUpHelpButtons(1, 4); }

  protected:
    void ReturnHomeAfterResult();
    void Awake() override;
    void Start() override;
    void Update() override;
};
