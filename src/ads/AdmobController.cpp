/*
 * Keeps interstitial, rewarded, banner and native advertisements requested, shown and replaced on
 * top of an AdNetwork. Notifications from the network are posted to a queue and handled when
 * Update drains it, so the handlers run on the thread that calls Update. Serial numbers tell
 * whether a notification still belongs to the current advertisement, and _showing keeps a second
 * full-screen one from starting. Start makes the first connection check; Update then repeats it,
 * runs the retry waits and asks the World for the frames it needs.
 */
#include "ads/AdmobController.h"

#include "ads/AdRetry.h"
#include "ads/UnitAdIDs.h"
#include "core/rules/GameDefinition.h"
#include "framework/EventManager.h"
#include "platform/device/Device.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "progress/PlayerPrefsManager.h"

AdmobController::AdmobController() = default;

AdmobController::~AdmobController() {
    // The advertisements go before the network that made them, and both before the queue.
    DropAds();
    _network.reset();
}

// The old advertisements are dropped while their network still exists. Clearing the connection
// flag makes the next successful check count as a new connection, and that check is what
// initializes the new network and requests its advertisements. A null network is accepted: the
// request methods return early without one.
void AdmobController::SetAdNetwork(std::unique_ptr<AdNetwork> network) {
    DropAds();
    _network = std::move(network);
    _hasInternetConnection = false;
}

// Forgets the advertisements, their pending notifications and their retry state. Native
// advertisements already delivered stay in _nativeAds.
void AdmobController::DropAds() {
    _bannerView.reset();
    _interstitialAd.reset();
    _rewardedAd.reset();
    _retiredRewardedAd.reset();
    _lateRewardCallBack = {};
    _nativeAdLoaders.clear();
    // Cleared after the advertisements are destroyed, so that anything they posted up to then goes
    // too.
    _queue.Clear();
    // The counter _serials is not reset with these, so advertisements made later do not get the
    // number of a dropped one.
    _bannerSerial = _interstitialSerial = _rewardedSerial = _retiredRewardedSerial = 0;
    _interstitialRetry = {};
    _rewardedRetry = {};
    _bannerState = BannerState::None;
    _showing = Showing::None;
}

// Wraps a handler so that it runs from the queue, and only if the advertisement is still the
// current one. The serial is copied now and compared when the queue is drained: if number 5 has
// been replaced by number 6, a late close from 5 does nothing. The caller must therefore assign
// the new serial before calling this. Arguments are captured by value because the network's call
// has returned by the time the handler runs.
template <class... A>
std::function<void(A...)> AdmobController::Queued(const uint64_t* currentSerial,
                                                  void (AdmobController::*handler)(A...)) {
    const uint64_t serial = *currentSerial;
    return [this, currentSerial, serial, handler](A... args) {
        _queue.Post([this, currentSerial, serial, handler, args...] {
            // A notification of an advertisement that has been replaced since is of no interest.
            if (*currentSerial == serial) (this->*handler)(args...);
        });
    };
}

// Checks at once instead of after the first delay; with the flag cleared, a reachable network
// leads straight to Initialize.
void AdmobController::Start() {
    _hasInternetConnection = false;
    _currentInternetCheckingTime = 0;
    CheckInternetConnection();
}

void AdmobController::Update() {
    // Drained first, so that the waits and the frame requests below reflect the latest answers.
    _queue.Drain();

    const float dt = Time::unscaledDeltaTime;
    // Counts a wait down and tells whether it is due. It does not clear the wait; the request
    // method does, once past its early returns, so a request that could not be made is tried again
    // next frame.
    auto tick = [dt](Retry& retry) {
        if (!retry.waiting) return false;
        *retry.waiting -= dt;
        return *retry.waiting <= kTimeEpsilon;
    };
    if (tick(_interstitialRetry)) RequestInterstitialAd();
    if (tick(_rewardedRetry)) CreateAndLoadRewardedAd();
    if (_retiredRewardedAd) {
        _retiredRewardedAdLeft -= dt;
        // The time for a late reward is over. The serial goes with the advertisement, so a reward
        // still in the queue is ignored as well.
        if (_retiredRewardedAdLeft <= kTimeEpsilon) {
            _retiredRewardedAd.reset();
            _retiredRewardedSerial = 0;
            _lateRewardCallBack = {};
        }
    }

    _currentInternetCheckingTime += dt;
    if (_currentInternetCheckingTime + kTimeEpsilon >= GameDefinition::InternetCheckingDelayTime) {
        _currentInternetCheckingTime = 0;
        CheckInternetConnection();
    }
    // The loop may sleep until the next check or retry is due.
    World& world = World::Current();
    world.RequestFrameWithin(GameDefinition::InternetCheckingDelayTime - _currentInternetCheckingTime, true);
    for (const Retry* retry : {&_interstitialRetry, &_rewardedRetry})
        if (retry->waiting) world.RequestFrameWithin(*retry->waiting, true);
    // Notifications posted since the drain above, for instance by a load started in this very
    // call, should not wait for the next check.
    if (_queue.size() > 0) world.RequestFrameWithin(0, true);
}

// Acts on the change from unreachable to reachable only. Answers of no, yes, yes, no, yes run
// Initialize twice. Losing the connection just clears the flag; loaded advertisements are kept.
void AdmobController::CheckInternetConnection() {
    if (Device::IsInternetReachable()) {
        if (!_hasInternetConnection) {
            _hasInternetConnection = true;
            Initialize();
        }
    } else {
        _hasInternetConnection = false;
    }
}

// Runs at each new connection, not just the first. The requests do not wait for the network to
// report that it is ready, and the event is sent even when there is no network.
void AdmobController::Initialize() {
    ++_stats.initialized;
    if (_network) _network->Initialize([] {});
    RequestInterstitialAd();
    CreateAndLoadRewardedAd();
    EventManager::Invoke<GameEventType::HasWifiTurnedOn>();
}

AdRequest AdmobController::BuildAdRequest() const {
    AdRequestBuilder builder;
    for (const std::string& device : UnitAdIDs::TestDevices()) builder.AddTestDevice(device);
    return builder.Build();
}

void AdmobController::RequestInterstitialAd() {
    if (!_network) return;
    // The one on screen asks for its successor when it closes.
    if (_showing == Showing::Interstitial) return;
    // Only the wait is cleared. The count of failures stays until a load succeeds, so that the
    // delays keep growing over repeated attempts.
    _interstitialRetry.waiting.reset();
    _interstitialAd = _network->CreateInterstitialAd(UnitAdIDs::Interstitial_AD_ID);
    if (!_interstitialAd) return;
    // Taken before the handlers are set, since Queued copies it. From here on, queued
    // notifications of the previous interstitial no longer match.
    _interstitialSerial = ++_serials;
    using C = AdmobController;
    _interstitialAd->OnAdLoaded = Queued(&_interstitialSerial, &C::HandleOnAdLoadedInterstitialAd);
    _interstitialAd->OnAdFailedToLoad =
        Queued(&_interstitialSerial, &C::HandleOnAdFailedToLoadInterstitialAd);
    _interstitialAd->OnAdOpening = Queued(&_interstitialSerial, &C::HandleOnAdOpenedInterstitialAd);
    _interstitialAd->OnAdClosed = Queued(&_interstitialSerial, &C::HandleOnAdClosedInterstitialAd);
    _interstitialAd->OnAdLeavingApplication =
        Queued(&_interstitialSerial, &C::HandleOnAdLeavingApplicationInterstitialAd);
    // Last, because the network may answer from within this call and the handlers have to be in
    // place.
    _interstitialAd->LoadAd(BuildAdRequest());
}

// Follows the same order as RequestInterstitialAd: serial, handlers, load. An advertisement that
// is loaded but not on screen is replaced too.
void AdmobController::CreateAndLoadRewardedAd() {
    if (!_network) return;
    // Replacing the one on screen would lose its reward; its close loads the next one.
    if (_showing == Showing::Rewarded) return;
    _rewardedRetry.waiting.reset();
    _rewardedAd = _network->CreateRewardedAd(UnitAdIDs::Video_Rewarded_ID);
    if (!_rewardedAd) return;
    _rewardedSerial = ++_serials;
    using C = AdmobController;
    _rewardedAd->OnAdLoaded = Queued(&_rewardedSerial, &C::HandleRewardedAdLoadedRewardedVideoAd);
    _rewardedAd->OnAdFailedToLoad = Queued(&_rewardedSerial, &C::HandleRewardedAdFailedToLoadRewardedVideoAd);
    _rewardedAd->OnAdOpening = Queued(&_rewardedSerial, &C::HandleRewardedAdOpeningRewardedVideoAd);
    _rewardedAd->OnAdFailedToShow = Queued(&_rewardedSerial, &C::HandleRewardedAdFailedToShowRewardedVideoAd);
    _rewardedAd->OnUserEarnedReward = Queued(&_rewardedSerial, &C::HandleUserEarnedRewardRewardedVideoAd);
    _rewardedAd->OnAdClosed = Queued(&_rewardedSerial, &C::HandleRewardedAdClosedRewardedVideoAd);
    _rewardedAd->LoadAd(BuildAdRequest());
}

void AdmobController::RequestAndShowBannerAd() {
    if (!_network) return;
    // Only one banner at a time: one left behind here could never be taken off the screen again.
    if (_bannerView) {
        _bannerView->Hide();
        _bannerView->Destroy();
        _bannerView.reset();
    }
    _bannerView = _network->CreateBannerView(UnitAdIDs::Banner_AD_ID, AdSize::Banner, AdPosition::Bottom);
    if (!_bannerView) {
        // Without a view no notification will come to move the state on.
        _bannerState = BannerState::None;
        return;
    }
    _bannerSerial = ++_serials;
    using C = AdmobController;
    _bannerView->OnAdLoaded = Queued(&_bannerSerial, &C::HandleOnAdLoadedBannerAd);
    _bannerView->OnAdFailedToLoad = Queued(&_bannerSerial, &C::HandleOnAdFailedToLoadBannerAd);
    _bannerView->OnAdOpening = Queued(&_bannerSerial, &C::HandleOnAdOpenedBannerAd);
    _bannerView->OnAdClosed = Queued(&_bannerSerial, &C::HandleOnAdClosedBannerAd);
    _bannerView->OnAdLeavingApplication = Queued(&_bannerSerial, &C::HandleOnAdLeavingApplicationBannerAd);
    _bannerState = BannerState::Loading;
    _bannerView->LoadAd(BuildAdRequest());
}

void AdmobController::DestroyBanner() {
    if (!_bannerView) return;
    _bannerView->Hide();
    _bannerView->Destroy();
    _bannerView.reset();
    // Makes notifications still in the queue stale; a late failure would otherwise request an
    // interstitial for a banner that is gone.
    _bannerSerial = 0;
    _bannerState = BannerState::None;
}

// Several native requests can be under way at once, so each loader is kept in a map under its own
// serial instead of in a single slot checked by Queued.
void AdmobController::RequestNativeAd() {
    ++_stats.nativeRequests;
    if (!_network) return;
    std::unique_ptr<AdLoader> loader =
        _network->CreateAdLoader(UnitAdIDs::Native_AD_ID, NativeAdType::Unified);
    if (!loader) return;
    const uint64_t serial = ++_serials;
    loader->OnUnifiedNativeAdLoaded = [this, serial](std::shared_ptr<NativeAd> ad) {
        _queue.Post([this, serial, ad] { OnNativeAdAnswer(serial, ad); });
    };
    loader->OnAdFailedToLoad = [this, serial](AdError) {
        _queue.Post([this, serial] { OnNativeAdAnswer(serial, nullptr); });
    };
    AdLoader* raw = loader.get();
    // Stored before loading: the map keeps the loader alive until its answer, and OnNativeAdAnswer
    // accepts only serials it finds there.
    _nativeAdLoaders[serial] = std::move(loader);
    raw->LoadAd(BuildAdRequest());
}

// Runs from the queue, so erasing the loader here does not destroy it inside its own callback. A
// null advertisement stands for a failed load.
void AdmobController::OnNativeAdAnswer(uint64_t loaderSerial, std::shared_ptr<NativeAd> ad) {
    // One answer per request; a loader that was dropped meanwhile has none.
    if (!_nativeAdLoaders.erase(loaderSerial)) return;
    if (ad) {
        // Kept before the event is sent, because listeners receive only a bare pointer.
        _nativeAds.push_back(ad);
        EventManager::Invoke<GameEventType::NativeAdLoaded>(ad.get());
    } else {
        EventManager::Invoke<GameEventType::NativeAdFailedToLoad>();
    }
}

// To be asked before ShowRewardVideoAd, which itself checks neither the connection nor whether the
// advertisement has loaded.
bool AdmobController::CanShowRewardedVideoAd() const {
    return _hasInternetConnection && _rewardedAd && _showing == Showing::None && _rewardedAd->IsLoaded();
}

void AdmobController::ShowRewardVideoAd(Callback<> callBackAsFinishedWatchingRewardedAd,
                                        Callback<> callBackAsStoppedWatchingRewardedAd) {
    // A second request while one is on screen would take the first one's callables away.
    if (_showing == Showing::Rewarded) return;
    _callBackAsFinishedWatchingRewardedAd = std::move(callBackAsFinishedWatchingRewardedAd);
    _callBackAsStoppedWatchingRewardedAd = std::move(callBackAsStoppedWatchingRewardedAd);
    if (!_rewardedAd) return;
    // Stays set until the close or a failure to show is handled; meanwhile CreateAndLoadRewardedAd
    // leaves the advertisement alone.
    _showing = Showing::Rewarded;
    _rewardedAd->Show();
}

// Shows an interstitial if one is ready and otherwise returns without telling the caller. Levels 1
// to 8 of map 1 are free of them; level 9, or level 1 of map 2, is not.
void AdmobController::ShowInterstialAd() {
    const SavedData& saved = PlayerPrefsManager::Instance()->SavedData();
    if (saved.CurrentMapID() == 1 && saved.CurrentLevelID() <= 8) return;
    if (saved.HasSkippedAds()) return;
    if (!_interstitialAd || !_interstitialAd->IsLoaded()) return;
    if (_showing != Showing::None) return;
    _showing = Showing::Interstitial;
    _interstitialAd->Show();
}

// The banner has no retry wait of its own.
void AdmobController::HandleOnAdFailedToLoadBannerAd(AdError) {
    _bannerState = BannerState::None;
    RequestInterstitialAd();
}

void AdmobController::HandleOnAdClosedBannerAd() {
    RequestInterstitialAd();
}

void AdmobController::HandleOnAdLoadedInterstitialAd() {
    _interstitialRetry = {};
}

void AdmobController::HandleOnAdFailedToLoadInterstitialAd(AdError) {
    // Counted up before the delay is computed, so the first failure waits 1 s and the third 4 s;
    // the seventh would come to 64 s and is held at 60.
    _interstitialRetry.waiting = AdRetry::Delay(++_interstitialRetry.failuresInARow);
}

void AdmobController::HandleOnAdOpenedInterstitialAd() {
    ++_stats.interstitialsShown;
}

void AdmobController::HandleOnAdClosedInterstitialAd() {
    // Cleared before the request, which returns at once while an interstitial counts as being on
    // screen.
    if (_showing == Showing::Interstitial) _showing = Showing::None;
    RequestInterstitialAd();
}

void AdmobController::HandleRewardedAdLoadedRewardedVideoAd() {
    // The flag now speaks for the advertisement just loaded, not for the one watched before it.
    _hasWatchedRewardedAd = false;
    _rewardedRetry = {};
}

void AdmobController::HandleRewardedAdFailedToLoadRewardedVideoAd(AdError) {
    _hasWatchedRewardedAd = false;
    _rewardedRetry.waiting = AdRetry::Delay(++_rewardedRetry.failuresInARow);
}

void AdmobController::HandleRewardedAdOpeningRewardedVideoAd() {
    ++_stats.rewardedShown;
}

void AdmobController::HandleRewardedAdFailedToShowRewardedVideoAd(AdError) {
    if (_showing == Showing::Rewarded) _showing = Showing::None;
    CreateAndLoadRewardedAd();
}

// Pays the reward while the advertisement may still be on screen, so _showing is left for the
// close to clear. The flag set here tells the close that the player did not stop early.
void AdmobController::HandleUserEarnedRewardRewardedVideoAd(Reward) {
    ++_stats.rewardedEarned;
    _hasWatchedRewardedAd = true;
    // Called through a copy, so the callable survives even if the member is replaced during the
    // call.
    const Callback<> finished = _callBackAsFinishedWatchingRewardedAd;
    finished();
}

void AdmobController::HandleRewardedAdClosedRewardedVideoAd() {
    if (_showing == Showing::Rewarded) _showing = Showing::None;
    if (!_hasWatchedRewardedAd) {
        const Callback<> stopped = _callBackAsStoppedWatchingRewardedAd;
        stopped();
        // Moved aside before the next one is created, since the assignment in
        // CreateAndLoadRewardedAd would destroy it and with it the chance of a late reward.
        RetireUnrewardedAd();
    }
    CreateAndLoadRewardedAd();
}

// Keeps an advertisement closed without a reward for LateRewardSeconds, in case the reward arrives
// after the close. There is one such place: retiring another replaces the earlier one and its
// callable.
void AdmobController::RetireUnrewardedAd() {
    if (!_rewardedAd) return;
    _retiredRewardedAd = std::move(_rewardedAd);
    // A slot and number of its own, so loading the next rewarded advertisement does not make this
    // one's reward stale.
    _retiredRewardedSerial = ++_serials;
    _retiredRewardedAdLeft = LateRewardSeconds;
    // Copied because the next ShowRewardVideoAd overwrites the member.
    _lateRewardCallBack = _callBackAsFinishedWatchingRewardedAd;
    using C = AdmobController;
    RewardedAd& ad = *_retiredRewardedAd;
    ad.OnAdLoaded = nullptr;
    ad.OnAdFailedToLoad = nullptr;
    ad.OnAdOpening = nullptr;
    ad.OnAdFailedToShow = nullptr;
    ad.OnAdClosed = nullptr;
    ad.OnUserEarnedReward = Queued(&_retiredRewardedSerial, &C::HandleLateRewardRewardedVideoAd);
}

// Leaves _hasWatchedRewardedAd alone, since by now that flag is for the next advertisement.
void AdmobController::HandleLateRewardRewardedVideoAd(Reward) {
    // Paid once: the callable goes with the first reward.
    const Callback<> finished = _lateRewardCallBack;
    _lateRewardCallBack = {};
    // A second reward already in the queue no longer matches. The advertisement itself stays until
    // its time runs out in Update.
    _retiredRewardedSerial = 0;
    ++_stats.rewardedEarned;
    finished();
}
