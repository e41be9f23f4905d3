#pragma once
#include <functional>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class GameObject;
class HouseAdNetwork;
class Image;
class Text;

// The house network's drawing surface: a canvas above every scene that survives scene loads, with
// the banner strip at the bottom and the full-screen cards of interstitial and rewarded
// advertisements. While a card is up it takes every touch and the game behind it stands still.
class HouseAdOverlay : public Component {
  public:
    // Draws above everything the game puts on screen.
    static constexpr int SortingOrder = 30000;
    // Height of the banner strip in canvas units (the game's layout keeps this much free).
    static constexpr float BannerHeight = 160;

    // A new overlay on a persistent object of its own.
    static HouseAdOverlay* Create(HouseAdNetwork* network);
    HouseAdNetwork* network = nullptr;

    void ShowBanner(int creative);
    void HideBanner();
    bool bannerVisible() const;

    enum class CardKind { Interstitial, Rewarded };
    // onClose: the player closed the card; onSkip: the player skipped a rewarded advertisement.
    void OpenCard(CardKind kind, int creative, std::function<void()> onClose, std::function<void()> onSkip);
    // Seconds until the interstitial's close button appears; 0 or less shows it.
    void SetInterstitialCloseIn(float seconds);
    // The rewarded advertisement's countdown; once earned, the skip button becomes a close button.
    void SetRewardedProgress(float remaining, float total, bool earned);
    void CloseCard();
    bool cardOpen() const;

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    void BuildBanner(int creative);
    void BuildCard(CardKind kind, int creative);

    Ref<GameObject> _banner;
    Ref<GameObject> _card;
    Ref<GameObject> _closeButton;
    Ref<GameObject> _closeCountdown;
    Ref<Text> _closeCountdownText;
    Ref<GameObject> _skipButton;
    Ref<Text> _rewardText;
    Ref<Image> _rewardFill;
    std::function<void()> _onClose;
    std::function<void()> _onSkip;
    std::optional<float> _timeScaleBefore;
};
