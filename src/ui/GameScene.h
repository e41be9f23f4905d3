#pragma once
#include <functional>
#include <string>

#include "core/Level.h"
#include "core/rules/Booster.h"
#include "ui/BaseScene.h"
#include "ui/LayoutBuilder.h"

class Animator;
class Text;
class NormalButton;

// The controller of the scene where a level is played: title, gold and the three boosters with their
// counts, which boosters a tutorial level allows, the pause menu, the offer of a gift for an
// advertisement with its waiting time, the level's intro banner, and the pop-ups that end a level.
class GameScene : public BaseScene, public ILayoutWired {
  public:
    Ref<GameObject> _pausePopUp;
    Ref<GameObject> _watchAdsPopUp;
    Ref<GameObject> _freeItemsPopUp;
    Ref<GameObject> _giftWatchAdsPopUp;
    Ref<GameObject> _gameOverPopUp;
    Ref<GameObject> _victoryPopUp;
    Ref<GameObject> _giftChestPopUp;

    Ref<Animator> _introPlayGameAnimator;
    Ref<Text> _levelTitleText;
    Ref<Text> _goldText;
    Ref<GameObject> _adsIcon;
    Ref<GameObject> _adsDelayTimePanel;
    Ref<Text> _adsDelayTimeText;
    // The booster buttons and the counts on them, by booster.
    BoosterArray<Ref<NormalButton>> _helpButtons;
    BoosterArray<Ref<Text>> _turnsTexts;
    // Tells the player when a level cannot be played, instead of an empty board.
    Ref<Text> _messageText;
    // Tells the player when progress could not be written to the device. It and the intro banner
    // are on a canvas of their own (set by the scene's builder) that draws over the lessons too.
    Ref<Text> _noticeText;
    Ref<Animator> _noticeAnimator;
    // The reason the notice last told of; empty while the progress is kept.
    std::string _noticeReason;
    // Whether a lesson holds the screen now; the scene's builder wires it to the tutorial.
    std::function<bool()> lessonHoldsScreen;
    float _currentAdsDelayTime = 600.0f;
    bool _hasWatchedAds = false;

    void OpenPausePopUp();
    void OpenWatchAdsPopUp();
    void OpenGiftWatchAdsPopUp();
    void OpenGiftChestPopUp();
    void OpenFreeItemsPopUp(FreeItemType freeItemType) override;
    // Without a store in the scene, the free booster is offered at once.
    void OpenStorePopUp(FreeItemType freeItemType) override;
    // Not while a lesson holds the screen.
    void OnOpenAdvertisedPlace(int place) override;
    using BaseScene::OpenThemePopUp;

    void OnInitLevel(Level level);
    void SetUpHelpButtons(int mapID, int levelID);
    // A booster button's action: with none left the gold store offers more, and the free booster
    // follows it.
    void UseBooster(Booster booster);
    void RewindATile() { UseBooster(Booster::Rewind); }
    void UseAHint() { UseBooster(Booster::Hint); }
    void ReloadLevel() { UseBooster(Booster::Reload); }
    // The listener of each booster's success event (OnRewindATileSucessfully and so on): one is
    // spent only once the gameplay says it worked.
    template <Booster B>
    void OnBoosterUsedSucessfully() {
        SpendBooster(B);
    }
    void OnLoseLevel();
    void OnWinLevel(int achievedStars);
    void OnStartWatchingRewardedAds();
    void OnHasWifiTurnedOn();
    void PlayIntroPlayGameAnimation();
    static std::string GetTimeFormat(float time);
    // "+" when none are left.
    static std::string TurnsText(int turns);
    void Wire(LayoutRefs& refs) override;

    void OnFinishTutorial1() { SetUpHelpButtons(1, 1); }
    void OnFinishTutorial2() { SetUpHelpButtons(1, 2); }
    void OnFinishTutorial3() { SetUpHelpButtons(1, 3); }
    void OnFinishTutorial4() { SetUpHelpButtons(1, 4); }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void SpendBooster(Booster booster);
    void ShowAdsOffer(bool available);
    static bool LevelDecided();
};
