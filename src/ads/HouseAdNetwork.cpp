/*
 * Serves the game's own promotions through the same interface as a remote network. Each
 * advertisement object registers itself with the network, and Tick drives its load timer and its
 * time on screen. Callbacks go out from Tick, not from inside LoadAd, Show or Initialize, so
 * callers see the timing of a remote service. The caller owns the objects it creates while the
 * network keeps plain pointers, so an object unregisters when it dies and the network detaches the
 * survivors when it dies first. One shared overlay draws everything and supplies the per-frame
 * Tick.
 */
#include "ads/HouseAdNetwork.h"

#include <algorithm>

#include "ads/HouseAdOverlay.h"
#include "framework/EventManager.h"
#include "framework/GameEventType.h"
#include "framework/SoundManager.h"
#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

std::optional<HouseAdSettings> HouseAdSettings::ForSimulatorMode(const std::string& mode) {
    if (mode == "player") return HouseAdSettings{};
    // The remaining modes share this quick base: loads take half a second, and a showing ends
    // after 3 seconds, just when the reward falls due. The earn mode uses it unchanged and the
    // others alter one field each; an unknown name gives nullopt.
    HouseAdSettings s;
    s.loadSeconds = 0.5f;
    s.interstitialCloseAfter = 0;
    s.rewardedSeconds = 3;
    s.endsAfter = 3;
    if (mode == "earn") return s;
    if (mode == "close") {
        s.rewardedClosedEarlyAfter = 1;
        return s;
    }
    if (mode == "fail-show") {
        s.showsFail = true;
        return s;
    }
    if (mode == "fail-load") {
        s.loadsFail = true;
        return s;
    }
    if (mode == "manual") {
        // Without endsAfter no timer closes a card, so it stays until the overlay's close or skip
        // callback runs.
        s.endsAfter.reset();
        return s;
    }
    if (mode == "late-reward") {
        s.rewardAfterClose = 1;
        return s;
    }
    return std::nullopt;
}

const std::vector<HouseCreative>& HouseAdNetwork::Creatives() {
    // The pictures under sprites/ads carry the same words.
    static const std::vector<HouseCreative> creatives = {
        {AdvertisedPlace::Maps, "Six maps to explore",
         "From Electrical to Med Bay: every win opens the way to the next map.", "Play now", 4.8,
         "sprites/ads/AdCard0.png", "sprites/ads/AdBanner0.png", "sprites/ads/NativeIcon0.png",
         "sprites/ads/NativeImage0.png"},
        {AdvertisedPlace::Skins, "A new look for your board",
         "Pick a background skin in Themes and play in your colours.", "See skins", 4.6,
         "sprites/ads/AdCard1.png", "sprites/ads/AdBanner1.png", "sprites/ads/NativeIcon1.png",
         "sprites/ads/NativeImage1.png"},
        {AdvertisedPlace::Store, "Play without breaks",
         "Switch the ads off for good in the store, with the gold you win.", "Open store", 4.7,
         "sprites/ads/AdCard2.png", "sprites/ads/AdBanner2.png", "sprites/ads/NativeIcon2.png",
         "sprites/ads/NativeImage2.png"},
    };
    return creatives;
}

const HouseCreative& HouseAdNetwork::Creative(int index) {
    const auto& creatives = Creatives();
    // The unsigned cast keeps the remainder inside the list even for a negative index. With three
    // creatives, index 4 gives number 1.
    return creatives[static_cast<std::size_t>(index) % creatives.size()];
}

void HouseAdNetwork::OpenAdvertised(int creative) {
    const HouseCreative& c = Creative(creative);
    // Without a sound manager only the click is skipped; the event still goes out.
    if (SoundManager* sound = SoundManager::Existing()) sound->PlaySound(sound->normalButtonClickSFXClip);
    EventManager::Invoke<GameEventType::OpenAdvertisedPlace>(static_cast<int>(c.place));
}

// What every house advertisement shares: a load that takes a while and needs a connection.
class HouseAdNetwork::Ad {
  public:
    explicit Ad(HouseAdNetwork* network) : _network(network) { _network->Register(this); }
    virtual ~Ad() {
        if (_network) _network->Unregister(this);
    }
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;

    void Tick(float seconds) {
        if (_loading) {
            _loadLeft -= seconds;
            // The tolerance absorbs rounding: repeated subtraction of frame times may leave a tiny
            // remainder, which would otherwise cost one more frame.
            if (_loadLeft <= kTimeEpsilon) {
                _loading = false;
                // The connection is tested when the load ends, not when it starts, so a connection
                // lost on the way fails the load and one regained in time does not. A failure
                // forced by the settings takes precedence in the error text.
                const bool fails = _failsNow || !Device::IsInternetReachable();
                if (fails)
                    LoadFailed(_failsNow ? AdError{"no advertisement to serve"}
                                         : AdError{"the device has no connection"});
                else
                    Loaded();
            }
        }
        TickShown(seconds);
    }
    // Only the network calls Tick, so no timer advances after this. The calls an owner can still
    // make, such as LoadAd, Show or destruction, test the pointer before using it.
    void Detach() { _network = nullptr; }
    // Whether a timer or a notice of this advertisement is still to come by itself.
    virtual bool Busy() const { return _loading; }

  protected:
    // Starts a load; failing ones fail on the next frame, not inside the caller's call.
    void StartLoad(bool fails) {
        _loading = true;
        _failsNow = fails;
        // Needs a live network, which each LoadAd checks first. A failing load gets no waiting
        // time and so ends on the very next Tick.
        _loadLeft = fails ? 0 : _network->settings.loadSeconds;
    }
    bool loading() const { return _loading; }
    virtual void Loaded() = 0;
    virtual void LoadFailed(AdError error) = 0;
    virtual void TickShown(float) {}

    HouseAdNetwork* _network;

  private:
    bool _loading = false;
    bool _failsNow = false;
    float _loadLeft = 0;
};

namespace {

// The banner is drawn only while it is loaded, not hidden and not destroyed. Put tests all of
// these, so Loaded and Show can both call it without knowing which condition was met last.
class HouseBannerView : public BannerView, public HouseAdNetwork::Ad {
  public:
    using Ad::Ad;
    ~HouseBannerView() override { Take(); }

    void LoadAd(const AdRequest&) override {
        if (!_network || _destroyed) return;
        ++_network->MutableCounts().bannerLoads;
        // A reload leaves the present picture on screen until the new load succeeds and Put draws
        // the next creative over it; a failed reload does not remove it.
        _loaded = false;
        StartLoad(_network->settings.loadsFail || _network->settings.showsFail);
    }
    void Hide() override {
        // Hiding during a load is remembered: the load still finishes and reports OnAdLoaded, but
        // nothing is drawn until Show.
        _hidden = true;
        Take();
    }
    void Show() override {
        _hidden = false;
        Put();
    }
    void Destroy() override {
        _destroyed = true;
        Take();
    }

  protected:
    void Loaded() override {
        // A load under way when Destroy was called still runs out, but it draws nothing and
        // reports nothing.
        if (_destroyed) return;
        _loaded = true;
        _creative = _network->NextCreative();
        Put();
        if (OnAdLoaded) OnAdLoaded();
    }
    void LoadFailed(AdError error) override {
        if (!_destroyed && OnAdFailedToLoad) OnAdFailedToLoad(error);
    }

  private:
    void Put() {
        if (!_network || !_loaded || _hidden || _destroyed) return;
        if (HouseAdOverlay* overlay = _network->Overlay()) overlay->ShowBanner(_creative);
        _onScreen = true;
    }
    void Take() {
        // Only a banner that put itself on screen takes the overlay's banner down, so destroying
        // one that was never shown leaves another's picture alone.
        if (!_onScreen) return;
        _onScreen = false;
        if (_network)
            if (HouseAdOverlay* overlay = _network->ExistingOverlay()) overlay->HideBanner();
    }
    bool _loaded = false;
    bool _hidden = false;
    bool _destroyed = false;
    bool _onScreen = false;
    int _creative = 0;
};

// The life of a full-screen advertisement: loaded once, shown once, then closed for good. What the
// interstitial and the rewarded card share; Face is the interface the controller sees.
enum class CardState { Idle, Loading, Loaded, Showing, Done };

// Show and the overlay's buttons merely change the state and raise pending flags; the derived
// TickShown calls Report, which turns the flags into callbacks. LoadAd works only from Idle, a
// state that is never entered again, so every further load needs a new object.
template <class Face>
class HouseCardAd : public Face, public HouseAdNetwork::Ad {
  public:
    HouseCardAd(HouseAdNetwork* network, int HouseAdNetwork::Counts::*loads) : Ad(network), _loads(loads) {}
    ~HouseCardAd() override { CloseCard(); }

    void LoadAd(const AdRequest&) override {
        if (!_network || _state != CardState::Idle) return;
        // The member pointer lets this shared code raise either interstitialLoads or
        // rewardedLoads, as the derived constructor chose.
        ++(_network->MutableCounts().*_loads);
        _state = CardState::Loading;
        StartLoad(_network->settings.loadsFail);
    }
    bool IsLoaded() const override { return _state == CardState::Loaded; }

  protected:
    // Puts the card on the screen; false (and the ad is over) when it has not loaded or cannot show.
    bool OpenCard(HouseAdOverlay::CardKind kind, std::function<void()> onSkip) {
        if (_state != CardState::Loaded || _network->settings.showsFail) {
            _state = CardState::Done;
            return false;
        }
        _state = CardState::Showing;
        _shownFor = 0;
        _openingPending = true;
        if (HouseAdOverlay* overlay = _network->Overlay()) {
            // The overlay's callbacks hold this object by plain pointer, which is why the
            // destructor has to close the card.
            overlay->OpenCard(
                kind, _network->NextCreative(), [this] { Close(); }, std::move(onSkip));
            _cardOpen = true;
        }
        return true;
    }
    void Loaded() override {
        _state = CardState::Loaded;
        // Face is a template parameter, so its members need this-> to be looked up when the
        // template is instantiated.
        if (this->OnAdLoaded) this->OnAdLoaded();
    }
    void LoadFailed(AdError error) override {
        _state = CardState::Done;
        if (this->OnAdFailedToLoad) this->OnAdFailedToLoad(error);
    }
    // Tells the controller of the opening, then of whatever the card itself has pending, then of
    // the close; true while the card is still showing.
    template <class Pending>
    bool Report(float seconds, Pending&& pending) {
        // Each flag is cleared before its callback, so a notice goes out once. The order matters:
        // a card opened, rewarded and closed between two Ticks is still reported in that sequence.
        if (_openingPending) {
            _openingPending = false;
            if (this->OnAdOpening) this->OnAdOpening();
        }
        pending();
        if (_closePending) {
            _closePending = false;
            if (this->OnAdClosed) this->OnAdClosed();
        }
        if (_state != CardState::Showing) return false;
        _shownFor += seconds;
        return true;
    }
    void Close() {
        // Makes a second close harmless, for instance a tap on a card that its timer has already
        // ended. The notice itself waits for the next Report.
        if (_state != CardState::Showing) return;
        _state = CardState::Done;
        CloseCard();
        _closePending = true;
    }
    HouseAdOverlay* ShownOverlay() const { return _cardOpen ? _network->Overlay() : nullptr; }
    bool Busy() const override {
        return Ad::Busy() || _state == CardState::Showing || _openingPending || _closePending;
    }

    float _shownFor = 0;
    bool _closePending = false;

  private:
    void CloseCard() {
        if (!_cardOpen) return;
        _cardOpen = false;
        if (_network)
            if (HouseAdOverlay* overlay = _network->ExistingOverlay()) overlay->CloseCard();
    }
    int HouseAdNetwork::Counts::*_loads;
    CardState _state = CardState::Idle;
    bool _cardOpen = false;
    bool _openingPending = false;
};

class HouseInterstitialAd : public HouseCardAd<InterstitialAd> {
  public:
    explicit HouseInterstitialAd(HouseAdNetwork* network)
        : HouseCardAd(network, &HouseAdNetwork::Counts::interstitialLoads) {}

    void Show() override {
        if (!_network) return;
        // The interstitial has no failed-to-show notice: a show that fails ends it unseen.
        if (!OpenCard(HouseAdOverlay::CardKind::Interstitial, nullptr)) {
            // The next Tick then reports OnAdClosed with no OnAdOpening before it.
            _closePending = true;
            return;
        }
        if (HouseAdOverlay* overlay = ShownOverlay())
            overlay->SetInterstitialCloseIn(_network->settings.interstitialCloseAfter);
    }

  protected:
    void TickShown(float seconds) override {
        if (!Report(seconds, [] {})) return;
        if (HouseAdOverlay* overlay = ShownOverlay())
            overlay->SetInterstitialCloseIn(_network->settings.interstitialCloseAfter - _shownFor);
        if (_network->settings.endsAfter && _shownFor + kTimeEpsilon >= *_network->settings.endsAfter)
            Close();
    }
};

class HouseRewardedAd : public HouseCardAd<RewardedAd> {
  public:
    explicit HouseRewardedAd(HouseAdNetwork* network)
        : HouseCardAd(network, &HouseAdNetwork::Counts::rewardedLoads) {}

    void Show() override {
        if (!_network) return;
        _earned = false;
        // Skipping closes it too, before the countdown ends, which forfeits the reward.
        if (!OpenCard(HouseAdOverlay::CardKind::Rewarded, [this] { Close(); })) {
            _failedToShowPending = true;
            return;
        }
        if (HouseAdOverlay* overlay = ShownOverlay())
            overlay->SetRewardedProgress(_network->settings.rewardedSeconds,
                                         _network->settings.rewardedSeconds, false);
    }

  protected:
    void TickShown(float seconds) override {
        // By now the card is closed and its notices are out, so only this countdown is left. The
        // object must stay alive and registered until it ends, or the reward is never reported.
        if (_lateRewardIn) {
            *_lateRewardIn -= seconds;
            if (*_lateRewardIn <= kTimeEpsilon) {
                _lateRewardIn.reset();
                if (OnUserEarnedReward) OnUserEarnedReward(Reward{"Reward", 1});
            }
            return;
        }
        // The reward comes before the close, unless the settings hold it back until after.
        const bool showing = Report(seconds, [this] {
            if (_failedToShowPending) {
                _failedToShowPending = false;
                if (OnAdFailedToShow) OnAdFailedToShow(AdError{"the advertisement could not be shown"});
            }
            if (_earnedPending) {
                _earnedPending = false;
                if (OnUserEarnedReward) OnUserEarnedReward(Reward{"Reward", 1});
            }
        });
        const HouseAdSettings& s = _network->settings;
        if (!showing) {
            // In late-reward mode the reward is held at 3 seconds and the card closes in that same
            // Tick. The next Tick reports the close and starts the 1 second wait. A card closed
            // before earning holds nothing, so no wait starts.
            if (_heldReward && s.rewardAfterClose) _lateRewardIn = *s.rewardAfterClose;
            _heldReward = false;
            return;
        }
        // Tested before the reward, so an early close at the very moment the reward falls due
        // still forfeits it. It has no effect unless endsAfter is set too.
        if (s.rewardedClosedEarlyAfter && s.endsAfter &&
            _shownFor + kTimeEpsilon >= *s.rewardedClosedEarlyAfter) {
            Close();
            return;
        }
        // The card may stay up long after the countdown, so _earned keeps the reward from being
        // granted again on each later Tick.
        if (!_earned && _shownFor + kTimeEpsilon >= s.rewardedSeconds) {
            _earned = true;
            (s.rewardAfterClose ? _heldReward : _earnedPending) = true;
        }
        if (HouseAdOverlay* overlay = ShownOverlay())
            overlay->SetRewardedProgress(std::max(0.0f, s.rewardedSeconds - _shownFor), s.rewardedSeconds,
                                         _earned);
        // The card never ends by itself before its reward: endsAfter = 3 with rewardedSeconds = 15
        // closes at 15. Reward and close raised in this Tick go out in the next one, reward first.
        if (s.endsAfter && _shownFor + kTimeEpsilon >= std::max(*s.endsAfter, s.rewardedSeconds)) Close();
    }

  private:
    bool _earned = false;
    bool _failedToShowPending = false;
    bool _earnedPending = false;
    bool _heldReward = false;
    std::optional<float> _lateRewardIn;
    bool Busy() const override {
        // A late reward counts as work although nothing is on screen any more.
        return HouseCardAd::Busy() || _failedToShowPending || _earnedPending || _lateRewardIn.has_value();
    }
};

class HouseAdLoader : public AdLoader, public HouseAdNetwork::Ad {
  public:
    using Ad::Ad;

    void LoadAd(const AdRequest&) override {
        // Calls during a load are ignored, but unlike a card the loader can be used again
        // afterwards, and each success delivers a new NativeAd.
        if (!_network || loading()) return;
        ++_network->MutableCounts().nativeLoads;
        StartLoad(_network->settings.loadsFail);
    }

  protected:
    void Loaded() override {
        const int creative = _network->NextCreative();
        const HouseCreative& c = HouseAdNetwork::Creative(creative);
        auto ad = std::make_shared<NativeAd>();
        // Captures only the creative's number, so a tap still works after the loader or the
        // network is gone.
        ad->open = [creative] { HouseAdNetwork::OpenAdvertised(creative); };
        ad->headline = c.headline;
        ad->body = c.body;
        ad->advertiser = "Brindlemoor";
        ad->callToAction = c.callToAction;
        ad->starRating = c.starRating;
        ad->iconPath = c.iconPicture;
        ad->imagePath = c.imagePicture;
        ad->adChoicesIconPath = HouseAdNetwork::AdChoicesPicture;
        if (OnUnifiedNativeAdLoaded) OnUnifiedNativeAdLoaded(std::move(ad));
    }
    void LoadFailed(AdError error) override {
        if (OnAdFailedToLoad) OnAdFailedToLoad(error);
    }
};

}  // namespace

HouseAdNetwork::HouseAdNetwork(HouseAdSettings s) : settings(s) {}

HouseAdNetwork::~HouseAdNetwork() {
    // Owners may keep their advertisements longer than the network, so each must forget it here;
    // otherwise its destructor would unregister from a dead object.
    for (Ad* ad : _ads) ad->Detach();
    if (HouseAdOverlay* overlay = _overlay.get()) {
        // Cleared before the destruction is requested, so the overlay cannot tick this network
        // afterwards.
        overlay->network = nullptr;
        GameObject::Destroy(overlay->gameObject());
    }
}

void HouseAdNetwork::Initialize(std::function<void()> onInitialized) {
    ++_counts.initializations;
    // The overlay supplies the frames, so without it the queued callback would never run.
    Overlay();
    // Reported on the next frame, as a remote service would.
    if (onInitialized) _initializations.push_back(std::move(onInitialized));
}

// The house network ignores the unit id in all these factories, and here the size and position as
// well.
std::unique_ptr<BannerView> HouseAdNetwork::CreateBannerView(const std::string&, AdSize, AdPosition) {
    return std::make_unique<HouseBannerView>(this);
}
std::unique_ptr<InterstitialAd> HouseAdNetwork::CreateInterstitialAd(const std::string&) {
    return std::make_unique<HouseInterstitialAd>(this);
}
std::unique_ptr<RewardedAd> HouseAdNetwork::CreateRewardedAd(const std::string&) {
    return std::make_unique<HouseRewardedAd>(this);
}
std::unique_ptr<AdLoader> HouseAdNetwork::CreateAdLoader(const std::string&, NativeAdType) {
    return std::make_unique<HouseAdLoader>(this);
}

HouseAdOverlay* HouseAdNetwork::Overlay() {
    if (!_overlay) _overlay = HouseAdOverlay::Create(this);
    return _overlay.get();
}

HouseAdOverlay* HouseAdNetwork::ExistingOverlay() const {
    return _overlay.get();
}

int HouseAdNetwork::NextCreative() {
    const int count = static_cast<int>(Creatives().size());
    int creative = _nextCreative;
    // Starts at the next creative in turn and skips places that cannot be opened. If number 1 is
    // due but not offered, number 2 is served and 0 is next. When none is offered, the search
    // comes full circle and serves the one that was due. An empty offered accepts every place.
    for (int tries = 0; tries < count && offered && !offered(Creative(creative).place); ++tries)
        creative = (creative + 1) % count;
    _nextCreative = (creative + 1) % count;
    return creative;
}

void HouseAdNetwork::Register(Ad* ad) {
    _ads.push_back(ad);
    // An advertisement depends on the overlay's Tick even if Initialize was never called.
    Overlay();
}

void HouseAdNetwork::Unregister(Ad* ad) {
    _ads.erase(std::remove(_ads.begin(), _ads.end(), ad), _ads.end());
}

bool HouseAdNetwork::Busy() const {
    if (!_initializations.empty()) return true;
    return std::any_of(_ads.begin(), _ads.end(), [](const Ad* ad) { return ad->Busy(); });
}

void HouseAdNetwork::Tick(float seconds) {
    // The list is taken out first, so an Initialize made from one of these callbacks waits for the
    // next Tick instead of changing the vector being walked.
    auto initializations = std::move(_initializations);
    _initializations.clear();
    for (auto& done : initializations) done();
    // A notification handler may drop an advertisement; those are passed over.
    const std::vector<Ad*> ads = _ads;
    for (Ad* ad : ads)
        if (std::find(_ads.begin(), _ads.end(), ad) != _ads.end()) ad->Tick(seconds);
}
