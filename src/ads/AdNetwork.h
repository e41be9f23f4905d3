#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

// What the game needs of an advertising network: an initialisation, requests that carry the test
// devices, and banner, interstitial, rewarded and native advertisements with their notifications.
// The ad controller is the only user; it does not know which network runs behind it (ours serves
// house advertisements; a phone build can put a mobile-ads SDK here).
//
// A network may send notifications from any thread and at any time after the call that caused
// them; the controller hands them to the main thread itself. Notifications are set on an object
// before it is loaded and must not be sent after the object has been destroyed.

struct AdRequest {
    std::vector<std::string> testDevices;
};

class AdRequestBuilder {
  public:
    // The marker a request carries to be treated as coming from the desktop simulator of the SDK.
    static constexpr const char* TestDeviceSimulator = "SIMULATOR";

    AdRequestBuilder& AddTestDevice(std::string device) {
        _request.testDevices.push_back(std::move(device));
        return *this;
    }
    AdRequest Build() const { return _request; }

  private:
    AdRequest _request;
};

struct AdError {
    std::string message;
};

struct Reward {
    std::string type;
    double amount = 0;
};

// The advertisement a native ad loader delivers; the game draws it with its own views.
class NativeAd {
  public:
    std::string headline;
    std::string body;
    std::string advertiser;
    std::string callToAction;
    // 0 to 5; 0 when the advertisement has none.
    double starRating = 0;
    // Pictures below the assets folder.
    std::string iconPath;
    std::string imagePath;
    std::string adChoicesIconPath;
    // What a tap on the call to action does; empty when it does nothing.
    std::function<void()> open;
};

enum class AdSize { Banner };
enum class AdPosition { Bottom };
enum class NativeAdType { Unified };

// Standard banner, shown by the network once it has loaded.
class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Hide() = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;

    std::function<void()> OnAdLoaded;
    std::function<void(AdError)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;
    std::function<void()> OnAdLeavingApplication;
};

// A full-screen advertisement, shown once.
class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    std::function<void()> OnAdLoaded;
    std::function<void(AdError)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;
    std::function<void()> OnAdLeavingApplication;
};

// A full-screen advertisement that grants a reward when watched to its end. The reward, when earned,
// is reported before the close of the same advertisement.
class RewardedAd {
  public:
    virtual ~RewardedAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    std::function<void()> OnAdLoaded;
    std::function<void(AdError)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void(AdError)> OnAdFailedToShow;
    std::function<void(Reward)> OnUserEarnedReward;
    std::function<void()> OnAdClosed;
};

// Loads one native advertisement per LoadAd.
class AdLoader {
  public:
    virtual ~AdLoader() = default;
    virtual void LoadAd(const AdRequest& request) = 0;

    std::function<void(std::shared_ptr<NativeAd>)> OnUnifiedNativeAdLoaded;
    std::function<void(AdError)> OnAdFailedToLoad;
};

class AdNetwork {
  public:
    virtual ~AdNetwork() = default;
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& unitID, AdSize size,
                                                         AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unitID) = 0;
    virtual std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitID) = 0;
    virtual std::unique_ptr<AdLoader> CreateAdLoader(const std::string& unitID, NativeAdType type) = 0;
};
