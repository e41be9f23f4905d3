#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdNetwork.h"
#include "ads/MainThreadQueue.h"
#include "core/rules/InterstitialPacing.h"
#include "framework/Callback.h"
#include "framework/Singleton.h"

// The one place that talks to the advertising network. It watches the connection, initialises the
// network whenever the connection comes back, keeps one interstitial and one rewarded advertisement
// loaded, shows the banner on request, loads native advertisements for the result pop-ups, and
// hands the outcome of a rewarded advertisement back to the pop-up that asked for it.
//
// Every notification of the network is queued and handled on the main thread at the start of the
// next frame, never inside the call that caused it.
class AdmobController : public PersistentSingleton<AdmobController> {
  public:
    AdmobController();
    ~AdmobController() override;

    // The network behind the controller. Replacing it drops the advertisements of the old one; the
    // next connection check initialises the new one.
    void SetAdNetwork(std::unique_ptr<AdNetwork> network);
    AdNetwork* Network() const { return _network.get(); }

    bool CanShowRewardedVideoAd() const;
    // Either callable may be empty. Neither is called when the advertisement fails to show. The
    // finished one is called at most once; it may follow the stopped one when the network reports
    // the reward shortly after the advertisement has closed.
    void ShowRewardVideoAd(Callback<> callBackAsFinishedWatchingRewardedAd,
                           Callback<> callBackAsStoppedWatchingRewardedAd);
    void ShowInterstialAd();
    // Counts a moment that may bring an interstitial (InterstitialPaces); true when this one is due
    // to ask for it. The counts live as long as the controller: the whole run of the game.
    bool CountTowardInterstitial(InterstitialMoment moment) { return interstitialPacing.Count(moment); }
    InterstitialPacing interstitialPacing;
    void RequestAndShowBannerAd();
    void DestroyBanner();
    // The answer comes as NativeAdLoaded or NativeAdFailedToLoad.
    void RequestNativeAd();

    void CheckInternetConnection();
    void Initialize();
    void RequestInterstitialAd();
    void CreateAndLoadRewardedAd();
    AdRequest BuildAdRequest() const;

    void HandleOnAdLoadedBannerAd() { _bannerState = BannerState::Shown; }
    void HandleOnAdFailedToLoadBannerAd(AdError error);
    void HandleOnAdOpenedBannerAd() {}
    void HandleOnAdClosedBannerAd();
    void HandleOnAdLeavingApplicationBannerAd() {}

    void HandleOnAdLoadedInterstitialAd();
    void HandleOnAdFailedToLoadInterstitialAd(AdError error);
    void HandleOnAdOpenedInterstitialAd();
    void HandleOnAdClosedInterstitialAd();
    void HandleOnAdLeavingApplicationInterstitialAd() {}

    void HandleRewardedAdLoadedRewardedVideoAd();
    void HandleRewardedAdFailedToLoadRewardedVideoAd(AdError error);
    void HandleRewardedAdOpeningRewardedVideoAd();
    void HandleRewardedAdFailedToShowRewardedVideoAd(AdError error);
    void HandleUserEarnedRewardRewardedVideoAd(Reward reward);
    void HandleRewardedAdClosedRewardedVideoAd();
    // A reward that a phone's network reports after the close of its advertisement.
    void HandleLateRewardRewardedVideoAd(Reward reward);

    // How long after its close an advertisement's reward is still paid.
    static constexpr float LateRewardSeconds = 5.0f;

    // Called by the view that puts a delivered native advertisement on screen.
    void ReportNativeAdShown() { ++_stats.nativeShown; }

    // What the controller knows, for tools and tests.
    enum class BannerState { None, Loading, Shown };
    enum class Showing { None, Interstitial, Rewarded };
    struct Stats {
        int initialized = 0;
        int interstitialsShown = 0;
        int rewardedShown = 0;
        int rewardedEarned = 0;
        int nativeRequests = 0;
        int nativeShown = 0;
    };
    bool HasInternetConnection() const { return _hasInternetConnection; }
    BannerState bannerState() const { return _bannerState; }
    Showing showing() const { return _showing; }
    const Stats& stats() const { return _stats; }
    // Seconds until the next load of a kind that failed, if one is waiting.
    std::optional<float> InterstitialRetryIn() const { return _interstitialRetry.waiting; }
    std::optional<float> RewardedRetryIn() const { return _rewardedRetry.waiting; }

    std::unique_ptr<BannerView> _bannerView;
    std::unique_ptr<InterstitialAd> _interstitialAd;
    std::unique_ptr<RewardedAd> _rewardedAd;
    Callback<> _callBackAsFinishedWatchingRewardedAd;
    Callback<> _callBackAsStoppedWatchingRewardedAd;
    bool _hasWatchedRewardedAd = false;
    float _currentInternetCheckingTime = 0;
    bool _hasInternetConnection = false;

  protected:
    void Start() override;
    void Update() override;

  private:
    // Failed loads are retried after a pause that doubles with every failure in a row.
    struct Retry {
        int failuresInARow = 0;
        std::optional<float> waiting;
    };
    template <class... A>
    std::function<void(A...)> Queued(const uint64_t* currentSerial, void (AdmobController::*handler)(A...));
    void DropAds();
    // Keeps a rewarded advertisement closed without its reward listening for it a little longer.
    void RetireUnrewardedAd();
    void OnNativeAdAnswer(uint64_t loaderSerial, std::shared_ptr<NativeAd> ad);

    // Declared first so that it outlives every advertisement object that may post to it.
    MainThreadQueue _queue;
    std::unique_ptr<AdNetwork> _network;
    uint64_t _serials = 0;
    uint64_t _bannerSerial = 0;
    uint64_t _interstitialSerial = 0;
    uint64_t _rewardedSerial = 0;
    // The rewarded advertisement last closed without a reward, while its reward may still come.
    std::unique_ptr<RewardedAd> _retiredRewardedAd;
    uint64_t _retiredRewardedSerial = 0;
    float _retiredRewardedAdLeft = 0;
    Callback<> _lateRewardCallBack;
    std::map<uint64_t, std::unique_ptr<AdLoader>> _nativeAdLoaders;
    // Native advertisements handed to the pop-ups stay valid for the rest of the run.
    std::vector<std::shared_ptr<NativeAd>> _nativeAds;
    Retry _interstitialRetry;
    Retry _rewardedRetry;
    BannerState _bannerState = BannerState::None;
    Showing _showing = Showing::None;
    Stats _stats;
};
