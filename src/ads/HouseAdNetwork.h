#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdNetwork.h"
#include "ads/AdvertisedPlace.h"
#include "platform/engine/Object.h"

class HouseAdOverlay;

// How the house network behaves. The defaults are the player's: short loads, a close button a few
// seconds into an interstitial, a rewarded advertisement that counts down to its reward and can be
// skipped. Headless runs shorten them and let advertisements end by themselves.
struct HouseAdSettings {
    float loadSeconds = 1.0f;
    // Every load fails (at once).
    bool loadsFail = false;
    // Showing fails; a banner, whose load is its showing, then fails to load.
    bool showsFail = false;
    float interstitialCloseAfter = 5.0f;
    float rewardedSeconds = 15.0f;
    // An advertisement on screen ends by itself after this long: an interstitial closes, a rewarded
    // one closes with its reward (or before it, when rewardedClosedEarlyAfter is set).
    std::optional<float> endsAfter;
    std::optional<float> rewardedClosedEarlyAfter;
    // The reward of a watched rewarded advertisement is reported this long after its close, as a
    // phone's network may do, instead of before it.
    std::optional<float> rewardAfterClose;

    // The behaviour brindlemoor-sim names: earn, close, fail-show, fail-load, manual, late-reward, or
    // player (the window's timings).
    static std::optional<HouseAdSettings> ForSimulatorMode(const std::string& mode);
};

// One of our own advertisements: what it shows, and the pictures for it (below the assets folder).
struct HouseCreative {
    AdvertisedPlace place;
    std::string headline;
    std::string body;
    std::string callToAction;
    double starRating = 0;
    std::string cardPicture;
    std::string bannerPicture;
    std::string iconPicture;
    std::string imagePicture;
};

// Our own advertisement network: it serves promotions of the game's maps, skins and the switch-off
// of advertisements, drawn on an overlay above every scene. Loads take a short time and fail while
// the device has no connection.
class HouseAdNetwork : public AdNetwork {
  public:
    explicit HouseAdNetwork(HouseAdSettings settings = {});
    ~HouseAdNetwork() override;

    HouseAdSettings settings;
    static const std::vector<HouseCreative>& Creatives();
    // The creative of this number, counted round the list.
    static const HouseCreative& Creative(int index);
    // The player tapped the advertisement of this creative: the game opens what it offers.
    static void OpenAdvertised(int creative);
    // Whether the screen on show can open a place; advertisements of the others are not served.
    static inline std::function<bool(AdvertisedPlace)> offered;
    static constexpr const char* AdChoicesPicture = "sprites/ads/AdChoices.png";

    void Initialize(std::function<void()> onInitialized) override;
    std::unique_ptr<BannerView> CreateBannerView(const std::string& unitID, AdSize size,
                                                 AdPosition position) override;
    std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unitID) override;
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitID) override;
    std::unique_ptr<AdLoader> CreateAdLoader(const std::string& unitID, NativeAdType type) override;

    // Requests served so far, for tools and tests.
    struct Counts {
        int initializations = 0;
        int bannerLoads = 0;
        int interstitialLoads = 0;
        int rewardedLoads = 0;
        int nativeLoads = 0;
    };
    const Counts& counts() const { return _counts; }

    // Advances loads and the advertisement on screen; the overlay calls it every frame.
    void Tick(float seconds);
    // Whether a load, an advertisement on screen or a notice is under way (Tick has work to do).
    bool Busy() const;

    // Internal to the network's advertisement objects.
    class Ad;
    // The overlay, made when missing; ExistingOverlay makes none (for taking things off the screen).
    HouseAdOverlay* Overlay();
    HouseAdOverlay* ExistingOverlay() const;
    int NextCreative();
    Counts& MutableCounts() { return _counts; }
    void Register(Ad* ad);
    void Unregister(Ad* ad);

  private:
    std::vector<Ad*> _ads;
    Ref<HouseAdOverlay> _overlay;
    Counts _counts;
    int _nextCreative = 0;
    std::vector<std::function<void()>> _initializations;
};
