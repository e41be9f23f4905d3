#pragma once
#include <array>

#include "core/rules/RewardRules.h"
#include "ui/LayoutBuilder.h"
#include "ui/NativeAdSlot.h"
#include "ui/PopUp.h"

class Image;
class NativeAd;
class Text;

// A won level: its stars, the gold they pay, the stars gathered toward the gift chest (which opens
// above when full), a native advertisement, and the ways on: the next level or home.
class VictoryPopUp : public PopUp, public ILayoutWired {
  public:
    static constexpr float OpenGiftChestDelayTime = 0.5f;
    static constexpr const char* AllLevelsDoneTitle = "Every level done!";

    Ref<Text> _goldText;
    int _reachFreeChestStarsThreshold = RewardRules::ReachFreeChestStarsThreshold;
    Ref<Image> _achievedStarsForChestSlider;
    Ref<Text> _achievedStarsForChestText;
    // Each with the empty star first and the earned star second.
    std::array<Ref<GameObject>, 3> _starPanels{};
    NativeAdSlot _nativeAdSlot;
    Ref<Text> _titleText;
    Ref<Text> _nextLevelText;

    void Init(BaseScene* parentScene) override;
    using PopUp::Init;
    // The open callback of the game scene.
    void Init(int achievedStars);
    void GoNextLevel();
    void GoBackHome();
    void OpenGiftChestPopUp();
    void OnNativeAdLoaded(NativeAd* ad);
    void OnNativeAdFailedToLoad();
    // The chest bar as the record has it now (a collected chest takes its stars at once).
    void ShowChestProgress();
    // The gold this win paid.
    int PaidGold() const { return _paidGold; }
    void Wire(LayoutRefs& refs) override;

  protected:
    void Awake() override;

  private:
    int _paidGold = 0;
    std::string _title;
    std::string _nextLevel;
};
