/*
 * Drives the ad controller over the house network frame by frame and checks what it shows, loads,
 * retries and reports. The fixture tests start a controller, let simulated time pass at 60 frames
 * a second, then read its state and stats, the network's load counts, the overlay's objects and
 * the recorded events. Loads and notices arrive on later frames, so time must pass between a
 * request and the check of its result. Tests that loop over cases run the fixture's set-up and
 * tear-down themselves to give each case a fresh world.
 */
#include <algorithm>

#include "AdsFixture.h"
#include "ads/AdRetry.h"
#include "ads/NativeAdView.h"
#include "ads/UnitAdIDs.h"
#include "platform/gfx/Texture.h"
#include "platform/io/Resources.h"
#include "ui/PopUp.h"

using namespace ads_test;

namespace {
// Tally of what the two callables of one rewarded advertisement reported. They hold a pointer to
// it, so it must live until the last notice can have come.
struct Outcome {
    int finished = 0;
    int stopped = 0;
};

// Callables of a pop-up that count what they were told.
Callback<> Counting(Outcome* outcome, bool finished) {
    // The numbers 1 and 2 keep the two bindings for one outcome distinct. The lambda copies the
    // flag and the pointer, so it stays usable after this function has returned.
    return Callback<>::Bind(outcome, finished ? 1 : 2,
                            [outcome, finished] { ++(finished ? outcome->finished : outcome->stopped); });
}
}  // namespace

TEST(AdRetryTest, FailuresInARowWaitLongerUpToAMinute) {
    // The wait doubles with each failure: the sixth gives 32 s, and the seventh would give 64 but
    // is held at 60. Forty failures check that the doubling stays capped far out, and zero
    // failures wait as long as one.
    const std::pair<int, float> cases[] = {{1, 1},  {2, 2},  {3, 4},  {4, 8},   {5, 16},
                                           {6, 32}, {7, 60}, {8, 60}, {40, 60}, {0, 1}};
    for (auto [failures, delay] : cases) EXPECT_FLOAT_EQ(AdRetry::Delay(failures), delay) << failures;
}

TEST(UnitAdIDsTest, EveryRequestCarriesTheSimulatorMarkerThenTenDevices) {
    const auto& devices = UnitAdIDs::TestDevices();
    ASSERT_EQ(devices.size(), 11u);
    EXPECT_EQ(devices[0], AdRequestBuilder::TestDeviceSimulator);
    // Lower-case hex digits are refused too, so an id pasted in the wrong case fails here.
    auto upperHex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
    for (std::size_t i = 1; i < devices.size(); ++i) {
        EXPECT_EQ(devices[i].size(), 32u) << devices[i];
        EXPECT_TRUE(std::all_of(devices[i].begin(), devices[i].end(), upperHex)) << devices[i];
    }
    for (const std::string* id :
         {&UnitAdIDs::App_ID, &UnitAdIDs::Banner_AD_ID, &UnitAdIDs::Interstitial_AD_ID,
          &UnitAdIDs::Video_Rewarded_ID, &UnitAdIDs::Native_AD_ID})
        EXPECT_FALSE(id->empty());
}

TEST_F(AdsTest, InterstitialsShowFromMapOneLevelNineOnAndNeverOnceAdsAreSwitchedOff) {
    struct Case {
        int map, level;
        bool skipped;
        int shown;
    };
    // Map and level count together: 1-8 shows nothing, 1-9 shows one, and 2-1 shows one although
    // its level is below nine. The skip flag overrules both, as 2-5 and the second 1-9 show.
    const Case cases[] = {{1, 1, false, 0}, {1, 8, false, 0}, {1, 9, false, 1}, {1, 20, false, 1},
                          {2, 1, false, 1}, {2, 5, true, 0},  {1, 9, true, 0}};
    for (const Case& c : cases) {
        // GoogleTest has already run this once for the test, and runs TearDown() once more at the
        // end; both bear the repeat. The data folder stays the same for all cases, so each case
        // writes all three saved values instead of counting on defaults.
        SetUp();
        AdmobController* ads = Start();
        Saved().SetCurrentMapID(c.map);
        Saved().SetCurrentLevelID(c.level);
        Saved().SetHasSkippedAds(c.skipped);
        // Gives the interstitial time to load. Without it nothing could show in any case, and the
        // rows that expect zero would prove nothing.
        Seconds(1);
        ads->ShowInterstialAd();
        // Long enough for the notice that raises the count, and short enough that the card, which
        // closes by itself after about three seconds, is still open.
        Seconds(0.5f);
        EXPECT_EQ(ads->stats().interstitialsShown, c.shown) << c.map << "-" << c.level << " " << c.skipped;
        EXPECT_EQ(house->Overlay()->cardOpen(), c.shown == 1);
        TearDown();
    }
}

TEST_F(AdsTest, AnInterstitialShowsOnlyOnceLoadedAndAFreshOneLoadsAfterItCloses) {
    AdmobController* ads = Start();
    Saved().SetCurrentMapID(2);
    // Two frames start the load but do not finish it, so the call below finds nothing to show and
    // must leave no state behind.
    Frames(2);
    ads->ShowInterstialAd();  // still loading
    Frames(2);
    EXPECT_EQ(ads->stats().interstitialsShown, 0);
    EXPECT_EQ(ads->showing(), AdmobController::Showing::None);

    Seconds(1);
    ads->ShowInterstialAd();
    // The state changes inside the call, before any frame has run; the count of shown ones waits
    // for the network's notice.
    EXPECT_EQ(ads->showing(), AdmobController::Showing::Interstitial);
    // The card is up at once, its notice comes on a later frame.
    EXPECT_EQ(ads->stats().interstitialsShown, 0);
    EXPECT_TRUE(house->Overlay()->cardOpen());
    Frames(3);
    EXPECT_EQ(ads->stats().interstitialsShown, 1);
    // This call must be dropped, not queued: the count at the end is 2, one for the first call and
    // one for the last.
    ads->ShowInterstialAd();  // one at a time
    // With the three frames above, this makes about 3.25 s since the card opened, just past its
    // own closing.
    Seconds(3.2f);
    EXPECT_FALSE(house->Overlay()->cardOpen());
    EXPECT_EQ(ads->showing(), AdmobController::Showing::None);
    // One load from the start and one made after the close. The network keeps a single
    // interstitial ready, so the second show below depends on this load.
    EXPECT_EQ(house->counts().interstitialLoads, 2);
    Seconds(1);
    ads->ShowInterstialAd();
    Frames(3);
    EXPECT_EQ(ads->stats().interstitialsShown, 2);
}

TEST_F(AdsTest, SwitchedOffAdsStillShowTheBannerAndRewardedAdvertisements) {
    AdmobController* ads = Start();
    // Map 3 would allow an interstitial, so the zero at the end can only come from the skip flag.
    Saved().SetCurrentMapID(3);
    Saved().SetHasSkippedAds(true);
    ads->RequestAndShowBannerAd();
    // The request marks the banner as loading within the call; it is shown only on a later frame.
    EXPECT_EQ(ads->bannerState(), AdmobController::BannerState::Loading);
    Seconds(1);
    EXPECT_EQ(ads->bannerState(), AdmobController::BannerState::Shown);
    EXPECT_TRUE(house->Overlay()->bannerVisible());

    ASSERT_TRUE(ads->CanShowRewardedVideoAd());
    Outcome outcome;
    ads->ShowRewardVideoAd(Counting(&outcome, true), Counting(&outcome, false));
    Seconds(3.5f);
    EXPECT_EQ(ads->stats().rewardedShown, 1);
    EXPECT_EQ(outcome.finished, 1);

    ads->ShowInterstialAd();
    Frames(3);
    EXPECT_EQ(ads->stats().interstitialsShown, 0);
}

TEST_F(AdsTest, TheRewardedAdvertisementCallsExactlyOneCallableOrNoneWhenItFailsToShow) {
    struct Case {
        const char* mode;
        int finished, stopped, earned;
    };
    // A reward calls the finished callable and a close without one calls the stopped callable. A
    // failure to show calls neither, so a caller that waits for an answer gets none in that case.
    const Case cases[] = {{"earn", 1, 0, 1}, {"close", 0, 1, 0}, {"fail-show", 0, 0, 0}};
    for (const Case& c : cases) {
        SetUp();
        AdmobController* ads = Start(c.mode);
        Seconds(1);
        ASSERT_TRUE(ads->CanShowRewardedVideoAd()) << c.mode;
        Outcome outcome;
        ads->ShowRewardVideoAd(Counting(&outcome, true), Counting(&outcome, false));
        // Showing uses up the loaded advertisement at once, so a second request in the same frame
        // finds none.
        EXPECT_FALSE(ads->CanShowRewardedVideoAd());
        // Never inside the call that asked.
        EXPECT_EQ(outcome.finished + outcome.stopped, 0);
        // Outlasts the card's three seconds, so that the reward, the close and their notices have
        // all arrived.
        Seconds(4);
        EXPECT_EQ(outcome.finished, c.finished) << c.mode;
        EXPECT_EQ(outcome.stopped, c.stopped) << c.mode;
        EXPECT_EQ(ads->stats().rewardedEarned, c.earned) << c.mode;
        EXPECT_EQ(ads->showing(), AdmobController::Showing::None) << c.mode;
        EXPECT_FALSE(house->Overlay()->cardOpen()) << c.mode;
        // The next one is loaded and ready.
        Seconds(1);
        EXPECT_TRUE(ads->CanShowRewardedVideoAd()) << c.mode;
        TearDown();
    }
}

TEST_F(AdsTest, ARewardReportedSoonAfterTheCloseIsPaidOnceAndALaterOneNot) {
    struct Case {
        float rewardAfterClose;
        int finished;
    };
    // The card closes 3 s in; the reward comes that much later.
    for (const Case& c : {Case{0.5f, 1}, Case{4.5f, 1}, Case{6.0f, 0}}) {
        SCOPED_TRACE(c.rewardAfterClose);
        SetUp();
        // Starts from the mode's usual settings and changes only when the reward is reported, so
        // the card's own timing stays as in the other tests.
        auto settings = *HouseAdSettings::ForSimulatorMode("earn");
        settings.rewardAfterClose = c.rewardAfterClose;
        AdmobController* ads = Start(settings);
        Seconds(1);
        ASSERT_TRUE(ads->CanShowRewardedVideoAd());
        Outcome outcome;
        ads->ShowRewardVideoAd(Counting(&outcome, true), Counting(&outcome, false));
        // The 0.5 s case is due at about this moment, 3 + 0.5 s after the show, so a longer wait
        // here would break the zero expected for it below.
        Seconds(3.5f);
        EXPECT_EQ(outcome.stopped, 1) << "the close without a reward is told at once";
        EXPECT_EQ(outcome.finished, 0);
        // A fresh one loads meanwhile: the late reward belongs to the old one.
        Seconds(1);
        EXPECT_TRUE(ads->CanShowRewardedVideoAd());
        // Brings the time since the show to 3.5 + 1 + 7 = 11.5 s, past the latest reward at 3 + 6
        // = 9 s. The rewards at 3.5 s and 7.5 s are paid and the one at 9 s is not, so the limit
        // lies between 4.5 s and 6 s after the close.
        Seconds(7);
        EXPECT_EQ(outcome.finished, c.finished);
        EXPECT_EQ(ads->stats().rewardedEarned, c.finished);
        // Paying late does not take back the earlier stop: a caller can hear stopped first and
        // finished afterwards, for the same advertisement.
        EXPECT_EQ(outcome.stopped, 1);
        TearDown();
    }
}

TEST_F(AdsTest, ThePlayerSkipsOrWatchesTheRewardedAdvertisementWithTheButtonsOnTheCard) {
    AdmobController* ads = Start("manual");
    Seconds(1);
    Outcome skipped;
    ads->ShowRewardVideoAd(Counting(&skipped, true), Counting(&skipped, false));
    Seconds(1);
    EXPECT_EQ(World::Current().Find("CloseAd"), nullptr);  // not before the reward
    // Press() answers false when the button is missing, so the assertion also proves that the skip
    // button is there before the reward.
    ASSERT_TRUE(Press("SkipAd"));
    EXPECT_EQ(skipped.finished, 0);
    EXPECT_EQ(skipped.stopped, 1);

    Seconds(1);
    Outcome watched;
    ads->ShowRewardVideoAd(Counting(&watched, true), Counting(&watched, false));
    // Manual advertisements wait for the player after the reward.
    Seconds(10);
    // The reward is paid while the card still stands, so finishing does not depend on the player
    // closing it.
    EXPECT_EQ(watched.finished, 1);
    EXPECT_EQ(ads->showing(), AdmobController::Showing::Rewarded);
    EXPECT_EQ(World::Current().Find("SkipAd"), nullptr);
    ASSERT_TRUE(Press("CloseAd"));
    // Closing after the reward adds neither a second finish nor a stop.
    EXPECT_EQ(watched.finished, 1);
    EXPECT_EQ(watched.stopped, 0);
    EXPECT_EQ(ads->showing(), AdmobController::Showing::None);
    // The first outcome's callables are not called again.
    EXPECT_EQ(skipped.finished + skipped.stopped, 1);
}

TEST_F(AdsTest, TheNetworkComingBackRaisesHasWifiTurnedOnWithinASecond) {
    AdmobController* ads = Start();
    Frames(1);
    EXPECT_TRUE(ads->HasInternetConnection());
    // The connection found on the first frame counts as one coming back, so the event is raised
    // once at the start and the expected counts below go from 1 to 2.
    EXPECT_EQ(Count("HasWifiTurnedOn"), 1);
    EXPECT_EQ(ads->stats().initialized, 1);

    Device::OverrideReachability(false);
    // Several of the controller's checks pass without a connection, and none of them may raise the
    // event.
    Seconds(3);
    EXPECT_FALSE(ads->HasInternetConnection());
    EXPECT_FALSE(ads->CanShowRewardedVideoAd());
    EXPECT_EQ(Count("HasWifiTurnedOn"), 1);

    Device::OverrideReachability(true);
    int frames = 0;
    // The limit of 120 frames ends the loop if the event never comes; the expectations below then
    // fail instead of the test hanging.
    while (Count("HasWifiTurnedOn") < 2 && frames < 120) {
        Frames(1);
        ++frames;
    }
    // Sixty frames for the second between two checks, and one more for the frame on which the
    // check falls.
    EXPECT_LE(frames, 61);
    EXPECT_EQ(Count("HasWifiTurnedOn"), 2);
    EXPECT_EQ(ads->stats().initialized, 2);
    EXPECT_EQ(house->counts().initializations, 2);
    Seconds(1);
    EXPECT_TRUE(ads->CanShowRewardedVideoAd());
    // A steady connection initialises nothing more.
    Seconds(5);
    EXPECT_EQ(ads->stats().initialized, 2);
}

TEST_F(AdsTest, WithoutAConnectionNothingLoadsAndNothingIsInitialised) {
    Device::OverrideReachability(false);
    AdmobController* ads = Start();
    Seconds(3);
    EXPECT_EQ(ads->stats().initialized, 0);
    EXPECT_EQ(Count("HasWifiTurnedOn"), 0);
    EXPECT_FALSE(ads->CanShowRewardedVideoAd());
    Outcome outcome;
    ads->ShowRewardVideoAd(Counting(&outcome, true), Counting(&outcome, false));
    // Map 2 passes the level rule, so the missing load is the only thing that keeps the
    // interstitial away.
    Saved().SetCurrentMapID(2);
    ads->ShowInterstialAd();
    Seconds(1);
    EXPECT_EQ(outcome.finished + outcome.stopped, 0);
    EXPECT_EQ(ads->showing(), AdmobController::Showing::None);
}

TEST_F(AdsTest, ConnectionLostMidLoadFailsTheLoad) {
    AdmobController* ads = Start();
    // The loads have begun but not ended, so the loss of the connection catches them under way.
    Frames(2);
    Device::OverrideReachability(false);
    Seconds(1);
    EXPECT_FALSE(ads->CanShowRewardedVideoAd());
    // A value here means that a new try is already scheduled; both kinds of advertisement keep
    // their own countdown.
    EXPECT_TRUE(ads->RewardedRetryIn().has_value());
    EXPECT_TRUE(ads->InterstitialRetryIn().has_value());
}

TEST_F(AdsTest, RepeatedFailuresAreRetriedOneTwoFourSecondsApartUpToAMinuteAndSuccessResets) {
    AdmobController* ads = Start("fail-load");
    std::vector<int> loadFrames;
    int seen = 0;
    const int start = Time::frameCount;
    // The eight waits add up to 1 + 2 + 4 + 8 + 16 + 32 + 60 + 60 = 243 s. Running 250 s leaves
    // room for the few frames each failure adds, and so reaches the ninth load that closes the
    // eighth gap.
    while (Time::frameCount - start < 60 * 250) {
        Frames(1);
        // The network only counts its loads, so a change in the count between two frames gives the
        // frame on which a load began.
        if (house->counts().interstitialLoads != seen) {
            seen = house->counts().interstitialLoads;
            loadFrames.push_back(Time::frameCount);
        }
    }
    ASSERT_GE(loadFrames.size(), 9u);
    const float expected[] = {1, 2, 4, 8, 16, 32, 60, 60};
    for (std::size_t i = 0; i < 8; ++i) {
        const float gap = (loadFrames[i + 1] - loadFrames[i]) / 60.0f;
        // The failure is reported one frame after the load and handled one frame later.
        EXPECT_NEAR(gap, expected[i], 0.1f) << "after failure " << i + 1;
    }
    // Both kinds fail from the same start, so equal counts show that the rewarded one keeps the
    // same waits.
    EXPECT_EQ(house->counts().rewardedLoads, house->counts().interstitialLoads);

    // Changes the running network, so the next retry succeeds without a new controller.
    house->settings = *HouseAdSettings::ForSimulatorMode("earn");
    // The longest wait is 60 s, so one retry of each kind falls within this time wherever the
    // countdown stands.
    Seconds(61);
    EXPECT_TRUE(ads->CanShowRewardedVideoAd());
    EXPECT_FALSE(ads->InterstitialRetryIn().has_value());
    // After a success the next failure waits a second again.
    house->settings = *HouseAdSettings::ForSimulatorMode("fail-load");
    // Uses up the loaded advertisement, so that its replacement is the load that fails. Empty
    // callables are accepted.
    ads->ShowRewardVideoAd({}, {});
    // The card takes about three seconds, after which the replacement load fails and its countdown
    // starts.
    Seconds(4);
    const int loads = house->counts().rewardedLoads;
    ASSERT_TRUE(ads->RewardedRetryIn().has_value());
    // Without the reset the wait would still be 60 s after so many failures in a row.
    EXPECT_LE(*ads->RewardedRetryIn(), 1.0f);
    // Reaches the retry due within a second but not the one after it, which waits 2 s, so exactly
    // one load is added.
    Seconds(1.1f);
    EXPECT_EQ(house->counts().rewardedLoads, loads + 1);
}

TEST_F(AdsTest, NativeAdvertisementsAnswerEveryRequestByEventOnALaterFrame) {
    AdmobController* ads = Start();
    std::vector<NativeAd*> delivered;
    int failed = 0;
    Frames(1);
    // The answer comes only as an event and not through the request, so the listeners must be in
    // place before the first request.
    EventManager::AddListener(
        GameEventType::NativeAdLoaded,
        Callback<NativeAd*>::Bind(this, 0, [&](NativeAd* ad) { delivered.push_back(ad); }));
    EventManager::AddListener(GameEventType::NativeAdFailedToLoad,
                              Callback<>::Bind(this, 1, [&] { ++failed; }));
    // Two requests in the same frame must bring two answers; they are not merged into one.
    ads->RequestNativeAd();
    ads->RequestNativeAd();
    EXPECT_TRUE(delivered.empty());
    Seconds(1);
    ASSERT_EQ(delivered.size(), 2u);
    for (NativeAd* ad : delivered) {
        EXPECT_FALSE(ad->headline.empty());
        EXPECT_FALSE(ad->callToAction.empty());
        EXPECT_EQ(ad->advertiser, "Brindlemoor");
        EXPECT_GT(ad->starRating, 0);
        EXPECT_FALSE(ad->iconPath.empty());
        EXPECT_FALSE(ad->imagePath.empty());
        EXPECT_FALSE(ad->adChoicesIconPath.empty());
    }
    // Requests in a row move on to another creative, so two slots on one screen do not show the
    // same text.
    EXPECT_NE(delivered[0]->headline, delivered[1]->headline);

    house->settings.loadsFail = true;
    ads->RequestNativeAd();
    Seconds(1);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(delivered.size(), 2u);
    // The count includes the request that failed: two delivered and one not.
    EXPECT_EQ(ads->stats().nativeRequests, 3);
}

TEST_F(AdsTest, OneBannerAtATimeAndDestroyingItTakesItOffTheScreen) {
    AdmobController* ads = Start();
    ads->RequestAndShowBannerAd();
    Seconds(1);
    ads->RequestAndShowBannerAd();
    Seconds(1);
    int banners = 0;
    // A destroyed object can still be among the children for a while, so one that is being
    // destroyed is left out of the count.
    for (Transform* child : house->Overlay()->transform().children())
        banners += child->gameObject()->name == "AdBanner" && !child->gameObject()->IsDestroying();
    EXPECT_EQ(banners, 1);
    // Two loads show that the second request replaced the first banner and was not simply ignored.
    EXPECT_EQ(house->counts().bannerLoads, 2);

    ads->DestroyBanner();
    Frames(1);
    EXPECT_EQ(ads->bannerState(), AdmobController::BannerState::None);
    EXPECT_FALSE(house->Overlay()->bannerVisible());
    EXPECT_EQ(World::Current().Find("AdBanner"), nullptr);
    ads->DestroyBanner();  // nothing left to destroy
}

TEST_F(AdsTest, ABannerThatCannotLoadAsksForAFreshInterstitial) {
    // In this mode the banner's load fails while interstitials still load, which lets the test
    // tell the two apart.
    AdmobController* ads = Start("fail-show");
    Seconds(1);
    // Taken after the first load has finished, so the one extra load below belongs to the banner's
    // failure.
    const int interstitials = house->counts().interstitialLoads;
    ads->RequestAndShowBannerAd();
    Seconds(1);
    EXPECT_EQ(ads->bannerState(), AdmobController::BannerState::None);
    EXPECT_FALSE(house->Overlay()->bannerVisible());
    EXPECT_EQ(house->counts().interstitialLoads, interstitials + 1);
}

TEST_F(AdsTest, TheConnectionReturningDuringARewardedAdvertisementKeepsItsReward) {
    AdmobController* ads = Start("manual");
    Seconds(1);
    Outcome outcome;
    ads->ShowRewardVideoAd(Counting(&outcome, true), Counting(&outcome, false));
    Device::OverrideReachability(false);
    // Longer than the second between two checks, so the controller surely notices the loss, and
    // below the return, while the card is open.
    Seconds(1.2f);
    Device::OverrideReachability(true);
    Seconds(1.2f);
    // The network has been initialised again under the open card; the callables given before that
    // must still be the ones called.
    EXPECT_EQ(ads->stats().initialized, 2);
    Seconds(2);
    ASSERT_TRUE(Press("CloseAd"));
    EXPECT_EQ(outcome.finished, 1);
    EXPECT_EQ(outcome.stopped, 0);
}

TEST_F(AdsTest, TheControllerAndItsAdvertisementsOutliveSceneLoads) {
    // The new scene creates nothing but one plain object, so a banner seen after the load must
    // have been carried over.
    World::Current().RegisterScene("Empty", [] { GameObject::Create("Thing"); });
    AdmobController* ads = Start();
    ads->RequestAndShowBannerAd();
    Seconds(1);
    World::Current().LoadScene("Empty");
    Frames(2);
    EXPECT_EQ(AdmobController::Instance(), ads);
    EXPECT_TRUE(house->Overlay()->bannerVisible());
    EXPECT_EQ(ads->bannerState(), AdmobController::BannerState::Shown);
}

TEST_F(AdsTest, ANativeViewShowsEveryPartOfTheAdvertisementAndCountsItOnce) {
    AdmobController* ads = Start();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* slot = GameObject::Create("Slot", canvas);
    slot->AddComponent<RectTransform>()->sizeDelta = NativeAdView::PreferredSize;
    auto* view = slot->AddComponent<NativeAdView>();
    // Joins the view to the event the controller raises, so one request travels through network,
    // controller and event to the view without a direct call.
    EventManager::AddListener<GameEventType::NativeAdLoaded>(view, &NativeAdView::OnNativeAdLoaded);
    ads->RequestNativeAd();
    Seconds(1);
    ASSERT_TRUE(view->showing());
    EXPECT_EQ(ads->stats().nativeShown, 1);
    std::vector<std::string> texts;
    for (Text* t : slot->GetComponentsInChildren<Text>()) texts.push_back(t->text);
    const HouseCreative& first = HouseAdNetwork::Creatives()[0];
    // The first request delivers the first creative. Its rating of 4.8 rounds to five full stars,
    // with the exact number written after them.
    for (const std::string& expected :
         {first.headline, std::string("Brindlemoor"), first.callToAction, std::string("Ad"),
          std::string("\u2605\u2605\u2605\u2605\u2605  4.8")})
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
    for (const char* part : {"AdChoices", "Icon", "Image", "CallToAction", "Rating", "Advertiser"})
        EXPECT_NE(World::Current().Find(part), nullptr) << part;
    EXPECT_TRUE(Backend().Render());

    // Pictures that cannot be read leave plain panels, not a hole or a crash.
    NativeAd broken;
    // One path names no file and the other climbs out of the resource folders. No rating is set
    // either, so the view must drop the Rating element that the first advertisement had.
    broken.headline = "Broken";
    broken.iconPath = "sprites/ads/Missing.png";
    broken.imagePath = "../../etc/passwd";
    view->Show(&broken);
    // Lets the parts of the replaced advertisement go before they are looked up by name.
    Frames(1);
    EXPECT_TRUE(Backend().Render());
    EXPECT_EQ(World::Current().Find("Rating"), nullptr);
    // Each advertisement counts once when shown, so the second raises the count even though its
    // pictures are missing.
    EXPECT_EQ(ads->stats().nativeShown, 2);
    view->Clear();
    Frames(1);
    EXPECT_EQ(World::Current().Find("NativeAd"), nullptr);
}

TEST(NativeAdViewTest, RatingStarsRoundToTheNearestWholeStar) {
    // 4.4 rounds down to four full stars and one empty one. Values outside 0 to 5 are held at the
    // ends, so 9 gives five full stars and -1 none, and there are five characters in every case.
    const std::pair<double, const char*> cases[] = {{4.8, "\u2605\u2605\u2605\u2605\u2605"},
                                                    {4.4, "\u2605\u2605\u2605\u2605\u2606"},
                                                    {0, "\u2606\u2606\u2606\u2606\u2606"},
                                                    {9, "\u2605\u2605\u2605\u2605\u2605"},
                                                    {-1, "\u2606\u2606\u2606\u2606\u2606"}};
    for (auto [rating, stars] : cases) EXPECT_EQ(NativeAdView::RatingStars(rating), stars) << rating;
}

TEST_F(AdsTest, AnInterstitialThatFailsToShowEndsUnseenAndIsReplaced) {
    AdmobController* ads = Start("fail-show");
    Saved().SetCurrentMapID(2);
    Seconds(1);
    const int loads = house->counts().interstitialLoads;
    ads->ShowInterstialAd();
    // Covers the attempt, the notice of its failure and the new load. The failed one is not
    // counted as shown, and the state returns to None so that later calls are not blocked.
    Frames(3);
    EXPECT_EQ(ads->showing(), AdmobController::Showing::None);
    EXPECT_EQ(ads->stats().interstitialsShown, 0);
    EXPECT_FALSE(house->Overlay()->cardOpen());
    EXPECT_EQ(house->counts().interstitialLoads, loads + 1);
}

TEST_F(AdsTest, APopUpAsksForTheInterstitialUnderTheControllersRules) {
    AdmobController* ads = Start();
    auto* popUp = GameObject::Create("PausePopUp")->AddComponent<PopUp>();
    Seconds(1);
    popUp->ShowAds();  // map 1, level 1
    Frames(3);
    EXPECT_EQ(ads->stats().interstitialsShown, 0);
    // The map is still 1, so the level alone now lets the interstitial through. The pop-up was
    // handed no controller and finds it by itself.
    Saved().SetCurrentLevelID(9);
    popUp->ShowAds();
    Frames(3);
    EXPECT_EQ(ads->stats().interstitialsShown, 1);
}

TEST_F(AdsTest, WithoutTheirPicturesTheAdvertisementsDrawPlainStandIns) {
    TempFolder empty;
    // Puts an empty folder in place of the sprites, so every picture the advertisements ask for is
    // missing.
    Resources::Mount("sprites", empty.Path());
    // Pictures earlier tests loaded stay cached while anything holds them.
    Texture::UnloadUnused();
    AdmobController* ads = Start("manual");
    Saved().SetCurrentMapID(2);
    ads->RequestAndShowBannerAd();
    Seconds(1);
    ASSERT_TRUE(house->Overlay()->bannerVisible());
    EXPECT_NE(World::Current().Find("Headline"), nullptr);
    EXPECT_TRUE(Backend().Render());

    ads->ShowInterstialAd();
    Frames(2);
    EXPECT_NE(World::Current().Find("Poster"), nullptr);
    EXPECT_TRUE(Backend().Render());
    ASSERT_TRUE(Press("CloseAd"));

    Seconds(1);
    ads->ShowRewardVideoAd({}, {});
    Frames(2);
    EXPECT_NE(World::Current().Find("Poster"), nullptr);
    EXPECT_TRUE(Backend().Render());
    ASSERT_TRUE(Press("SkipAd"));
    EXPECT_EQ(ads->showing(), AdmobController::Showing::None);
    // The mount is not part of the fixture and TearDown() does not undo it; left in place, it
    // would hide the sprites from the tests that follow.
    Resources::ClearMounts();
}

TEST_F(AdsTest, ABannerThatArrivesUnderAFullScreenCardStaysUnderIt) {
    AdmobController* ads = Start();
    Saved().SetCurrentMapID(2);
    Seconds(1);
    ads->ShowInterstialAd();
    ASSERT_TRUE(house->Overlay()->cardOpen());
    ads->RequestAndShowBannerAd();
    Seconds(1);
    ASSERT_TRUE(house->Overlay()->bannerVisible());
    const auto& children = house->Overlay()->transform().children();
    const auto at = [&](const std::string& name) {
        return std::find_if(children.begin(), children.end(),
                            [&](Transform* t) { return t->gameObject()->name == name; });
    };
    // A missing card would give the end position, and any banner would then pass the comparison
    // below.
    ASSERT_NE(at("AdInterstitial"), children.end());
    // Children are drawn in their order, so the earlier one lies underneath and the later one gets
    // the touches.
    EXPECT_LT(at("AdBanner"), at("AdInterstitial"))
        << "the banner would draw over the card and take its taps";
}
