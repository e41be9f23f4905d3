// The pop-ups that end a level and the reward pop-ups, on the real game scene with the house
// advertisements behind the real advertisement controller.
#include <set>

#include "GameSceneFixture.h"
#include "ads/AdmobController.h"
#include "ads/HouseAdNetwork.h"
#include "board_view/TrayEffects.h"
#include "platform/device/Device.h"
#include "platform/engine/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Wallet.h"
#include "ui/AlertPopUp.h"
#include "ui/FreeItemsPopUp.h"
#include "ui/GameOverPopUp.h"
#include "ui/GameScene.h"
#include "ui/GiftChestPopUp.h"
#include "ui/GiftWatchAdsPopUp.h"
#include "ui/NativeAdSlot.h"
#include "ui/NormalButton.h"
#include "ui/PausePopUp.h"
#include "ui/StorePopUp.h"
#include "ui/VictoryPopUp.h"
#include "ui/WatchAdsPopUp.h"

using namespace game_test;

namespace {

// Drives the pop-ups of the real game scene by raising level events and pressing their buttons,
// then compares what is open, what was paid and which events followed. The house network stands
// behind the advertisement controller, and its mode decides whether an advertisement earns, closes
// early or waits for the test to report its outcome. Waits are counted in frames at 60 to the
// second, so half a second is 30. Saved progress, the open pop-ups and the controller are shared
// by the steps of a test, which makes the order of wins, presses and waits matter.
class ResultPopUpsTest : public GameSceneTest {
  protected:
    void SetUp() override {
        // Set before the scene is built, so that the boot already sees a connection whatever the
        // machine running the test has. TearDown lifts it only after the scene is gone.
        Device::OverrideReachability(true);
        GameSceneTest::SetUp();
        Ads("earn");
        AdmobController::Instance()->interstitialPacing = {};
    }
    void TearDown() override {
        GameSceneTest::TearDown();
        Device::OverrideReachability(std::nullopt);
    }

    static AdmobController* Ads() { return AdmobController::Instance(); }
    // Swaps the settings of the network in use. The cast holds because the fixture's network is
    // the house one, and the mode must be one that ForSimulatorMode knows, since its result is
    // dereferenced unchecked. With "earn" the reward comes, with "close" it does not, and with
    // "manual" the test calls the controller's handlers itself.
    static void Ads(const std::string& mode) {
        static_cast<HouseAdNetwork*>(Ads()->Network())->settings = *HouseAdSettings::ForSimulatorMode(mode);
    }
    static GameScene* Scene() { return World::Current().FindObjectOfType<GameScene>(); }
    template <class T>
    static T* PopUpOf(const Ref<GameObject>& object) {
        return object ? object->GetComponent<T>() : nullptr;
    }
    static VictoryPopUp* Victory() { return PopUpOf<VictoryPopUp>(Scene()->_victoryPopUp); }
    static GameOverPopUp* GameOver() { return PopUpOf<GameOverPopUp>(Scene()->_gameOverPopUp); }
    static GiftChestPopUp* Chest() { return PopUpOf<GiftChestPopUp>(Scene()->_giftChestPopUp); }
    // Names in the order the scene holds them, the earlier opened first. Comparing the whole list
    // therefore also proves that nothing else is open.
    static std::vector<std::string> Open() {
        std::vector<std::string> names;
        for (const auto& p : Scene()->currentPopups)
            if (p) names.push_back(p->name);
        return names;
    }
    static bool IsOpen(const std::string& name) {
        for (const std::string& n : Open())
            if (n == name) return true;
        return false;
    }
    // Null when no alert is open. The tests that read its text dereference it directly, so they
    // need the alert to be there.
    static const AlertPopUp* Alert() {
        for (const auto& p : Scene()->currentPopups)
            if (auto* a = p ? p->GetComponent<AlertPopUp>() : nullptr) return a;
        return nullptr;
    }
    // A button's action runs 0.1 s after the press.
    void Press(NormalButton* button) {
        ASSERT_NE(button, nullptr);
        // A refused press fails here, so a button that must refuse is pressed directly instead.
        // The eight frames after it are about 0.13 s, just past the delay of the action.
        ASSERT_TRUE(button->Press());
        Frames(8);
    }
    // The path starts below the pop-up's "Panel" child. A missing pop-up, panel or button gives
    // null, which Press reports as a failure.
    static NormalButton* Button(const Ref<GameObject>& popUp, const std::string& path) {
        Transform* t = popUp ? popUp->transform().Find("Panel") : nullptr;
        t = t ? t->Find(path) : nullptr;
        return t ? t->gameObject()->GetComponent<NormalButton>() : nullptr;
    }
    // A win as the gameplay reports one: the level recorded, then the event.
    void Win(int stars) {
        GameManager::Instance()->CompleteLevel(stars);
        EventManager::Invoke<GameEventType::WinLevel>(stars);
        Frames(1);
    }
    // Only the event is raised; the tray is not filled first, so the board stays as the test left
    // it.
    void Lose() {
        EventManager::Invoke<GameEventType::LoseLevel>();
        Frames(1);
    }
    // Play with advertisements loaded (the earn mode loads in 0.5 s).
    void PlayWithAds(int map, int level) {
        Play(map, level);
        // 40 frames are about 0.67 s, enough for the 0.5 s load. The assertion stops a later press
        // from failing for want of an advertisement.
        Frames(40);
        ASSERT_TRUE(Ads()->CanShowRewardedVideoAd());
    }
    // Until the rewarded advertisement on screen has ended and its outcome has arrived.
    void WatchToTheEnd() {
        // The limit of 360 frames, six seconds, keeps an advertisement that never ends from
        // hanging the test. The checks that follow then fail instead.
        for (int i = 0; i < 6 * 60 && Ads()->showing() != AdmobController::Showing::None; ++i) Frames(1);
        Frames(2);
    }
    static int Stars(const VictoryPopUp* v) {
        int earned = 0;
        for (const auto& panel : v->_starPanels) {
            // Of a panel's two children exactly one may be active. The second is the earned star,
            // so its flag adds 0 or 1 to the count.
            EXPECT_NE(panel->transform().GetChild(0)->gameObject()->activeSelf(),
                      panel->transform().GetChild(1)->gameObject()->activeSelf());
            earned += panel->transform().GetChild(1)->gameObject()->activeSelf();
        }
        return earned;
    }
};

}  // namespace

// The gold ranges do not overlap, so the amount paid shows which of them was used. The text on the
// pop-up must give that same amount, not a second draw.
TEST_F(ResultPopUpsTest, AWinPaysGoldByItsStarsAndAZeroStarWinPaysNothingAndFillsNoChest) {
    struct Case {
        int stars, minGold, maxGold;
    };
    for (const Case c : {Case{0, 0, 0}, Case{1, 1, 5}, Case{2, 6, 10}, Case{3, 11, 20}}) {
        SCOPED_TRACE("stars " + std::to_string(c.stars));
        Play(1, 5);
        Saved().SetGold(100);
        // Starting at 4 keeps the chest short of 10 in every case. Three stars make 7, shown as
        // "7/10" with a fill of 0.7, and no stars leave it at 4.
        Saved().SetAchievedStarsForChest(4);
        Win(c.stars);
        ASSERT_EQ(Open(), std::vector<std::string>{"VictoryPopUp"});
        EXPECT_EQ(Stars(Victory()), c.stars);
        const int paid = Saved().Gold() - 100;
        EXPECT_GE(paid, c.minGold);
        EXPECT_LE(paid, c.maxGold);
        EXPECT_EQ(Victory()->_goldText->text, std::to_string(paid));
        EXPECT_EQ(Saved().AchievedStarsForChest(), 4 + c.stars);
        EXPECT_EQ(Victory()->_achievedStarsForChestText->text, std::to_string(4 + c.stars) + "/10");
        EXPECT_FLOAT_EQ(Victory()->_achievedStarsForChestSlider->fillAmount, (4 + c.stars) / 10.0f);
        // A full second, twice the wait after which a full chest opens.
        Frames(60);
        EXPECT_FALSE(IsOpen("GiftChestPopUp"));
    }
}

TEST_F(ResultPopUpsTest, AFullChestOpensHalfASecondLaterOncePerWinAndTakesItsStarsWhenCollected) {
    struct Case {
        int before, afterWin, afterCollect;
    };
    // From 9, three stars make 12, and collecting takes 10 and leaves 2. From 19 they make 22 and
    // leave 12, which is still a full chest, so the second case shows that one win opens only one.
    for (const Case c : {Case{9, 12, 2}, Case{19, 22, 12}}) {
        SCOPED_TRACE("counter " + std::to_string(c.before));
        PlayWithAds(1, 5);
        Saved().SetAchievedStarsForChest(c.before);
        Win(3);
        // The display stops at the threshold: 12 and 22 both read "10/10", while the saved counter
        // keeps the surplus.
        EXPECT_EQ(Victory()->_achievedStarsForChestText->text, "10/10");
        EXPECT_FLOAT_EQ(Victory()->_achievedStarsForChestSlider->fillAmount, 1.0f);
        EXPECT_EQ(Saved().AchievedStarsForChest(), c.afterWin);
        // With the frame that Win runs, this makes 29 frames, just short of half a second. The
        // next three bring it to 32.
        Frames(28);
        EXPECT_FALSE(IsOpen("GiftChestPopUp"));
        Frames(3);
        EXPECT_EQ(Open(), (std::vector<std::string>{"VictoryPopUp", "GiftChestPopUp"}));
        // Still owed until collected.
        EXPECT_EQ(Saved().AchievedStarsForChest(), c.afterWin);

        const int gold = Saved().Gold();
        // The kind of booster is drawn at random, so the test reads what was drawn and follows the
        // count of that booster.
        const int kind = Chest()->_gift._randomRewardType;
        const Booster booster = RewardGift::BoosterOf(kind);
        const int turns = Wallet::Count(Saved(), booster);
        ASSERT_NE(Chest()->_gift._rewardHelpItemCountText.get(), nullptr);
        EXPECT_EQ(Chest()->_gift._rewardHelpItemCountText->text, "x2")
            << "the picture says how many it holds";
        Press(Chest()->_gift._rewardItem.button.get());
        EXPECT_EQ(Saved().Gold(), gold + Chest()->_gift._collectRandomGold);
        EXPECT_EQ(Wallet::Count(Saved(), booster), turns + 2);
        EXPECT_EQ(Saved().AchievedStarsForChest(), c.afterCollect);
        // Two seconds, long enough for a second chest to appear if the 12 stars left over could
        // open one.
        Frames(120);
        EXPECT_EQ(Open(), std::vector<std::string>{"VictoryPopUp"}) << "one chest per win";
        // The victory below says what is left towards the next chest, as the record has it.
        const auto next =
            RewardRules::ChestProgressFor(c.afterCollect, RewardRules::ReachFreeChestStarsThreshold);
        EXPECT_EQ(Victory()->_achievedStarsForChestText->text, next.label);
        EXPECT_FLOAT_EQ(Victory()->_achievedStarsForChestSlider->fillAmount, next.fill);
    }
}

TEST_F(ResultPopUpsTest, AChestLeftUnopenedIsOwedAtTheNextWin) {
    Play(1, 5);
    // 8 and 3 make 11, so a chest is due. The press home comes within nine frames of the win, well
    // before the 30 that the chest waits.
    Saved().SetAchievedStarsForChest(8);
    Win(3);
    // Home before the chest opens: nothing is paid and nothing taken.
    Press(Button(Scene()->_victoryPopUp, "GoBackHome"));
    Frames(40);
    EXPECT_EQ(World::Current().activeScene(), "HomeScene");
    EXPECT_EQ(Saved().AchievedStarsForChest(), 11);

    Play(1, 6);
    // A win without stars adds nothing to the 11 kept from before, so the chest that opens now can
    // only be the one still owed.
    Win(0);
    EXPECT_EQ(Victory()->_achievedStarsForChestText->text, "10/10");
    Frames(32);
    EXPECT_TRUE(IsOpen("GiftChestPopUp"));
}

TEST_F(ResultPopUpsTest, CollectingTwiceNeedsAWatchedAdvertisementAndAnEarlyCloseLeavesTheChestOpen) {
    PlayWithAds(1, 5);
    // Starting at 10 gives 13 after the win, so 3 must remain once the chest is collected.
    Saved().SetAchievedStarsForChest(10);
    Win(3);
    Frames(31);
    ASSERT_TRUE(IsOpen("GiftChestPopUp"));
    const int gold = Saved().Gold();
    // A reference into the pop-up, not a copy: the amounts compared below are those the gift holds
    // at that moment.
    const RewardGift& gift = Chest()->_gift;
    const Booster booster = RewardGift::BoosterOf(gift._randomRewardType);
    const int turns = Wallet::Count(Saved(), booster);

    // The advertisement was loaded in the earn mode. Changing the settings before the press is
    // enough to make this one end without a reward.
    Ads("close");
    Press(Button(Scene()->_giftChestPopUp, "CollectX2"));
    WatchToTheEnd();
    EXPECT_EQ(Saved().Gold(), gold);
    EXPECT_EQ(Wallet::Count(Saved(), booster), turns);
    EXPECT_TRUE(IsOpen("GiftChestPopUp")) << "closed early: the chest can still be collected once";

    Ads("earn");
    // Time for the next advertisement to load, since the one just shown is used up.
    Frames(40);
    Press(Button(Scene()->_giftChestPopUp, "CollectX2"));
    WatchToTheEnd();
    // Twice the drawn gold and twice the two boosters, which makes four, but the stars are taken
    // only once: 13 less 10 leaves 3.
    EXPECT_EQ(Saved().Gold(), gold + 2 * gift._collectRandomGold);
    EXPECT_EQ(Wallet::Count(Saved(), booster), turns + 4);
    EXPECT_EQ(Saved().AchievedStarsForChest(), 3);
    EXPECT_FALSE(IsOpen("GiftChestPopUp"));

    // The same advertisement's reward reported again pays nothing more.
    Ads()->HandleUserEarnedRewardRewardedVideoAd({});
    Frames(2);
    EXPECT_EQ(Saved().Gold(), gold + 2 * gift._collectRandomGold);
    EXPECT_EQ(Saved().AchievedStarsForChest(), 3);
}

TEST_F(ResultPopUpsTest, ReviveWithoutAnAdvertisementSaysSoAndKeepsTheGameOverOpen) {
    Play(1, 5);
    Device::OverrideReachability(false);
    // Over a second, so that the lost connection is noticed before the assertion below relies on
    // it.
    Frames(70);
    ASSERT_FALSE(Ads()->CanShowRewardedVideoAd());
    Lose();
    EXPECT_EQ(GameOver()->_levelInfoText->text, "1 - 5");
    Press(Button(Scene()->_gameOverPopUp, "Revive"));
    // The alert comes on top and the game over stays beneath it, so the player can still choose to
    // restart.
    EXPECT_EQ(Open(), (std::vector<std::string>{"GameOverPopUp", "AlertPopUp"}));
    EXPECT_EQ(Alert()->_titleText->text, "Attention");
    EXPECT_EQ(Alert()->_descriptionText->text, "Ads can not be loaded!");
    EXPECT_FALSE(WasRaised("ReviveLevel"));
}

TEST_F(ResultPopUpsTest, AWatchedAdvertisementRevivesOnceAndAnEarlyCloseKeepsTheGameOver) {
    PlayWithAds(1, 5);
    for (int id : {0, 1, 2}) TapAndSettle(Tile(id));
    // Kept to compare with the tray after the revive, which must hold fewer tiles than at the
    // loss.
    const std::size_t inTray = StackTiles().size();
    Lose();
    Ads("close");
    Press(Button(Scene()->_gameOverPopUp, "Revive"));
    WatchToTheEnd();
    EXPECT_EQ(Open(), std::vector<std::string>{"GameOverPopUp"});
    EXPECT_FALSE(WasRaised("ReviveLevel"));

    Ads("earn");
    Frames(40);
    // Events are counted from this frame on, so that exactly one revive is tied to the second
    // advertisement.
    const int from = Now();
    Press(Button(Scene()->_gameOverPopUp, "Revive"));
    WatchToTheEnd();
    EXPECT_EQ(FramesOf("ReviveLevel", from).size(), 1u);
    EXPECT_TRUE(Open().empty());
    Frames(30);
    EXPECT_TRUE(Gameplay()->IsPlaying());
    EXPECT_LT(StackTiles().size(), inTray);
}

TEST_F(ResultPopUpsTest, BoostersDoNothingUnderAPopUp) {
    Play(1, 5);
    // With a tile in the tray there is something to rewind, so only the open pop-up can be what
    // stops the booster.
    TapAndSettle(Tile(0));
    Lose();
    const int rewinds = Saved().RewindTurns();
    const int from = Now();
    EXPECT_FALSE(Scene()->_helpButtons[Booster::Rewind]->Press());
    Frames(8);
    EXPECT_FALSE(WasRaised("RewindATile", from));
    EXPECT_EQ(Saved().RewindTurns(), rewinds);
    EXPECT_EQ(StackTiles().size(), 1u);
}

TEST_F(ResultPopUpsTest, EverySecondNextLevelAndEverySecondRestartShowAnInterstitialEachOnItsOwnCount) {
    // Past map 1 level 8, where interstitials may show.
    PlayWithAds(2, 1);
    // The total of interstitials shown so far, whichever button led to them.
    auto shown = [] { return Ads()->stats().interstitialsShown; };
    auto nextLevel = [&] {
        Win(3);
        // The only level of map 2 here leads back to map 1; play on where interstitials may show.
        GameManager::Instance()->SetMapID(2);
        GameManager::Instance()->SetLevelID(1);
        Press(Button(Scene()->_victoryPopUp, "GoNextLevel"));
        // Four seconds, to let an interstitial run its course and the new level start before the
        // next step.
        Frames(4 * 60);
    };
    auto restart = [&] {
        Lose();
        Press(Button(Scene()->_gameOverPopUp, "Restart"));
        Frames(4 * 60);
    };
    nextLevel();
    EXPECT_EQ(shown(), 0);
    // The second counted press overall, but the first restart. A count shared by both buttons
    // would show an interstitial here already.
    restart();
    EXPECT_EQ(shown(), 0) << "the two counts are apart";
    nextLevel();
    EXPECT_EQ(shown(), 1);
    restart();
    EXPECT_EQ(shown(), 2);
    // Each press still led to its level, including the two that showed an interstitial first.
    EXPECT_EQ(FramesOf("PlayNextLevel").size(), 2u);
    EXPECT_EQ(FramesOf("RestartLevel").size(), 2u);
}

TEST_F(ResultPopUpsTest, TheNativeSlotShowsWhatTheAdvertisementHasAndHidesOnFailure) {
    PlayWithAds(1, 5);
    Lose();
    Frames(40);
    NativeAdSlot& slot = GameOver()->_nativeAdSlot;
    ASSERT_TRUE(slot._nativeAdsElementsContainer->activeSelf()) << "the house network answers in 0.5 s";
    EXPECT_FALSE(slot._appHeadlineText->text.empty());

    // Counts the stars whose second child, the filled picture, is active.
    auto filled = [&] {
        int n = 0;
        for (Transform* star : slot._starsPanel->transform().children())
            n += star->GetChild(1)->gameObject()->activeSelf();
        return n;
    };
    NativeAd ad;
    ad.headline = "Brindlemoor";
    // The rating is rounded down, so 3.7 fills three stars and not four.
    ad.starRating = 3.7;
    EventManager::Invoke<GameEventType::NativeAdLoaded>(&ad);
    EXPECT_EQ(filled(), 3);
    EXPECT_EQ(slot._appHeadlineText->text, "Brindlemoor");
    // What this one lacks does not stay from the one before.
    EXPECT_FALSE(slot._advertiserText->gameObject()->activeSelf());
    EXPECT_FALSE(slot._appIcon->gameObject()->activeSelf());
    // A rating of zero counts as no rating at all, not as the worst one.
    ad.starRating = 0;
    EventManager::Invoke<GameEventType::NativeAdLoaded>(&ad);
    EXPECT_EQ(filled(), 5) << "without a rating every star shows filled";

    EventManager::Invoke<GameEventType::NativeAdFailedToLoad>();
    EXPECT_FALSE(slot._nativeAdsElementsContainer->activeSelf());

    // Both pop-ups listen once opened, so one load fills the closed one's slot too.
    Press(Button(Scene()->_gameOverPopUp, "Restart"));
    Frames(120);
    Win(3);
    Frames(40);
    EventManager::Invoke<GameEventType::NativeAdLoaded>(&ad);
    EXPECT_TRUE(Victory()->_nativeAdSlot._nativeAdsElementsContainer->activeSelf());
    // The slot taken from the first game over is still used here, so the restart must keep that
    // pop-up and not build a new one.
    EXPECT_TRUE(slot._nativeAdsElementsContainer->activeSelf());
    // The edges of the rounding: 4.99 still gives four, and a rating above the number of stars
    // stops at five.
    EXPECT_EQ(NativeAdSlot::FilledStars(4.99, 5), 4);
    EXPECT_EQ(NativeAdSlot::FilledStars(9, 5), 5);
}

TEST_F(ResultPopUpsTest, TheOfferWaitsOnlyWhilePlayingAndTheNextLevelMakesItAvailable) {
    // Fractions of a second are dropped, so 65.7 reads one minute and five seconds, and 599.99
    // does not yet read ten minutes.
    EXPECT_EQ(GameScene::GetTimeFormat(600), "10:00s");
    EXPECT_EQ(GameScene::GetTimeFormat(65.7f), "01:05s");
    EXPECT_EQ(GameScene::GetTimeFormat(599.99f), "09:59s");

    PlayWithAds(1, 5);
    GameScene* scene = Scene();
    Press(World::Current().Find("OpenWatchAdsPopUp")->GetComponent<NormalButton>());
    ASSERT_EQ(Open(), std::vector<std::string>{"WatchAdsPopUp"});
    Press(Button(scene->_watchAdsPopUp, "WatchAds"));
    EXPECT_TRUE(WasRaised("StartWatchingRewardedAds"));
    // The wait begins with the press, while the advertisement is still running, and the countdown
    // takes the place of the icon.
    EXPECT_TRUE(scene->_hasWatchedAds);
    EXPECT_FALSE(scene->_adsIcon->activeSelf());
    EXPECT_TRUE(scene->_adsDelayTimePanel->activeSelf());
    WatchToTheEnd();
    // The gift follows about half a second after the advertisement has ended.
    Frames(31);
    ASSERT_EQ(Open(), std::vector<std::string>{"GiftWatchAdsPopUp"});

    // Paused under the gift: the countdown stands still.
    const float left = scene->_currentAdsDelayTime;
    Frames(120);
    EXPECT_FLOAT_EQ(scene->_currentAdsDelayTime, left);
    Press(PopUpOf<GiftWatchAdsPopUp>(scene->_giftWatchAdsPopUp)->_gift._rewardItem.button.get());
    Frames(60);
    EXPECT_TRUE(Open().empty());
    EXPECT_LT(scene->_currentAdsDelayTime, left);
    EXPECT_EQ(scene->_adsDelayTimeText->text, GameScene::GetTimeFormat(scene->_currentAdsDelayTime));
    // While it waits the offer does not open.
    scene->OpenWatchAdsPopUp();
    EXPECT_TRUE(Open().empty());

    scene->OpenPausePopUp();
    const float paused = scene->_currentAdsDelayTime;
    Frames(90);
    EXPECT_FLOAT_EQ(scene->_currentAdsDelayTime, paused);
    Press(Button(scene->_pausePopUp, "Restart"));
    Frames(3);
    // A restart ends the wait early: the time goes back to the full ten minutes and the icon
    // returns.
    EXPECT_FALSE(scene->_hasWatchedAds);
    EXPECT_EQ(scene->_adsDelayTimeText->text, "10:00s");
    EXPECT_TRUE(scene->_adsIcon->activeSelf());
    EXPECT_FALSE(scene->_adsDelayTimePanel->activeSelf());
}

TEST_F(ResultPopUpsTest, WatchingWithoutAConnectionSaysSoAndLeavesTheOfferAvailable) {
    Play(1, 5);
    Device::OverrideReachability(false);
    Frames(70);
    GameScene* scene = Scene();
    scene->OpenWatchAdsPopUp();
    Press(Button(scene->_watchAdsPopUp, "WatchAds"));
    Frames(30);
    // Unlike the game over, the offer closes and leaves only the alert. No wait has started, so
    // the player can try again at once.
    EXPECT_EQ(Open(), std::vector<std::string>{"AlertPopUp"});
    EXPECT_EQ(Alert()->_descriptionText->text, "Ads can not be loaded!");
    EXPECT_FALSE(scene->_hasWatchedAds);
    EXPECT_TRUE(scene->_adsIcon->activeSelf());
}

TEST_F(ResultPopUpsTest, AnAdvertisementClosedEarlyForTheGiftSaysNoRewardAndTheWaitStillRuns) {
    PlayWithAds(1, 5);
    GameScene* scene = Scene();
    Ads("close");
    scene->OpenWatchAdsPopUp();
    Press(Button(scene->_watchAdsPopUp, "WatchAds"));
    WatchToTheEnd();
    Frames(31);
    ASSERT_EQ(Open(), std::vector<std::string>{"AlertPopUp"});
    EXPECT_EQ(Alert()->_descriptionText->text, "Not completed watching ads!\nNo reward received!");
    // The wait was started by the press, so closing early costs the player the gift and the wait
    // as well.
    EXPECT_TRUE(scene->_hasWatchedAds);
}

TEST_F(ResultPopUpsTest, ABoosterWithNoneLeftOffersExactlyOneForAnAdvertisement) {
    PlayWithAds(1, 5);
    Saved().SetHintTurns(0);
    Press(Scene()->_helpButtons[Booster::Hint].get());
    EXPECT_FALSE(WasRaised("UseAHint"));
    // The store first, then, once it closes, the free booster of that kind.
    ASSERT_EQ(Open(), std::vector<std::string>{"StorePopUp"});
    Scene()->CloseTopmostPopup();
    // The free booster follows the closed store after about a quarter of a second: not yet at 14
    // frames, but there at 16.
    Frames(14);
    EXPECT_TRUE(Open().empty());
    Frames(2);
    ASSERT_EQ(Open(), std::vector<std::string>{"FreeItemsPopUp"});
    EXPECT_EQ(PopUpOf<FreeItemsPopUp>(Scene()->_freeItemsPopUp)->_freeItemType, FreeItemType::HintItem);
    const int rewinds = Saved().RewindTurns(), reloads = Saved().ReloadTurns();
    Press(Button(Scene()->_freeItemsPopUp, "WatchAds"));
    WatchToTheEnd();
    EXPECT_EQ(Saved().HintTurns(), 1);
    EXPECT_EQ(Saved().RewindTurns(), rewinds);
    EXPECT_EQ(Saved().ReloadTurns(), reloads);

    // Closed early: nothing, and the player is told.
    Ads("close");
    Frames(40);
    // Opened directly because the player now owns one hint, and pressing the booster would use it
    // instead of making the offer.
    Scene()->OpenFreeItemsPopUp(FreeItemType::HintItem);
    Press(Button(Scene()->_freeItemsPopUp, "WatchAds"));
    WatchToTheEnd();
    EXPECT_EQ(Saved().HintTurns(), 1);
    EXPECT_EQ(Alert()->_descriptionText->text, "Not completed watching ads!\nNo reward received!");
}

TEST_F(ResultPopUpsTest, EachBoosterAtNoneLightsItsOwnPackThenOffersItselfWithItsOwnPicture) {
    PlayWithAds(1, 5);
    for (const BoosterRow& row : BoosterTable) {
        SCOPED_TRACE(std::string(EnumName(row.booster)));
        // Only the booster under test is at zero and the others hold five, so a reward given to
        // the wrong kind shows in the final counts.
        for (Booster b : BoosterRules::All) Wallet::SetCount(Saved(), b, b == row.booster ? 0 : 5);
        Frames(1);
        EXPECT_EQ(Scene()->_turnsTexts[row.booster]->text, "+");
        const int from = Now();
        Press(Scene()->_helpButtons[row.booster].get());
        EXPECT_FALSE(WasRaised(std::string(row.useEvent), from));
        ASSERT_EQ(Open(), std::vector<std::string>{"StorePopUp"});
        StorePopUp* store = PopUpOf<StorePopUp>(Scene()->_storePopUp);
        ASSERT_NE(store, nullptr);
        for (std::size_t i = 0; i < StoreRules::BoosterPackCount; ++i) {
            const Image* card = store->_goldProducts[i].button->GetComponent<Image>();
            ASSERT_NE(card, nullptr);
            // Holds for every card, so a missing highlight fails as well as one too many.
            EXPECT_EQ(card->color == store->_wantedCardColor, i == row.storePack) << "card " << i;
        }
        Scene()->CloseTopmostPopup();
        Frames(16);
        ASSERT_EQ(Open(), std::vector<std::string>{"FreeItemsPopUp"});
        FreeItemsPopUp* free = PopUpOf<FreeItemsPopUp>(Scene()->_freeItemsPopUp);
        EXPECT_EQ(free->_freeItemType, row.freeItem);
        ASSERT_NE(free->_freeItemSprites[row.booster], nullptr);
        EXPECT_EQ(free->_freeItemImage->sprite, free->_freeItemSprites[row.booster]);
        Press(Button(Scene()->_freeItemsPopUp, "WatchAds"));
        WatchToTheEnd();
        BoosterArray<int32_t> expected = BoosterArray<int32_t>::Filled(5);
        expected[row.booster] = 1;
        EXPECT_EQ(Wallet::Counts(Saved()), expected);
        // Lets the next advertisement load, as the following booster needs one too.
        Frames(40);
    }
}

TEST_F(ResultPopUpsTest, TheGiftDrawsItsGoldFromItsRangeAndOneBoosterKindAtEveryOpening) {
    Play(1, 5);
    GameScene* scene = Scene();
    auto* gift = PopUpOf<GiftWatchAdsPopUp>(scene->_giftWatchAdsPopUp);
    // The upper end is not drawn, so 20 to 50 gives 20 to 49. With 30 possible amounts, 200 draws
    // miss a given one only about once in a thousand runs.
    gift->_gift._rewardItem.productInfo.minGold = 20;
    gift->_gift._rewardItem.productInfo.maxGold = 50;
    std::set<int> golds, kinds;
    for (int i = 0; i < 200; ++i) {
        // Init draws the gold and the kind anew each time, and the label must follow the new
        // amount.
        gift->Init(scene);
        golds.insert(gift->_gift._collectRandomGold);
        kinds.insert(gift->_gift._randomRewardType);
        EXPECT_EQ(gift->_gift._goldAmountText->text,
                  std::string("x").append(std::to_string(gift->_gift._collectRandomGold)));
    }
    EXPECT_EQ(*golds.begin(), 20);
    EXPECT_EQ(*golds.rbegin(), 49);
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2}));

    // A gift of hints adds the gold and the hints only.
    scene->OpenGiftWatchAdsPopUp();
    // Set after the opening, which draws its own values and would overwrite these. Kind 1 is the
    // hint.
    gift->_gift._randomRewardType = 1;
    gift->_gift._collectRandomGold = 35;
    const int gold = Saved().Gold(), hints = Saved().HintTurns(), rewinds = Saved().RewindTurns(),
              reloads = Saved().ReloadTurns();
    Press(gift->_gift._rewardItem.button.get());
    // The second press is accepted by the button, yet the checks below allow for one payment only.
    Press(gift->_gift._rewardItem.button.get());
    EXPECT_EQ(Saved().Gold(), gold + 35);
    EXPECT_EQ(Saved().HintTurns(), hints + RewardRules::WatchAdsGiftReward.turns[Booster::Hint]);
    EXPECT_EQ(Saved().RewindTurns(), rewinds);
    EXPECT_EQ(Saved().ReloadTurns(), reloads);
}

TEST_F(ResultPopUpsTest, OutcomesThatArriveAfterThePlayerLeftChangeNothingTwiceAndTouchNothingGone) {
    // A revive watched to its end after a restart: no revive on the fresh board.
    PlayWithAds(1, 5);
    // Switched once an advertisement is loaded. From here it stays on screen until the test
    // reports its outcome.
    Ads("manual");
    Lose();
    Press(Button(Scene()->_gameOverPopUp, "Revive"));
    ASSERT_EQ(Ads()->showing(), AdmobController::Showing::Rewarded);
    GameOver()->Restart();
    Frames(2);
    // The reward is reported first and the close after it; the pop-up that asked for them is
    // already gone from play.
    Ads()->HandleUserEarnedRewardRewardedVideoAd({});
    Ads()->HandleRewardedAdClosedRewardedVideoAd();
    Frames(2);
    EXPECT_FALSE(WasRaised("ReviveLevel"));

    // A free booster whose advertisement ends after the player went home is still given, once.
    Ads("earn");
    // Loaded in the earn mode again before going back to manual, because the earlier advertisement
    // was used up.
    Frames(40);
    Ads("manual");
    const int hints = Saved().HintTurns();
    Scene()->OpenFreeItemsPopUp(FreeItemType::HintItem);
    Press(Button(Scene()->_freeItemsPopUp, "WatchAds"));
    World::Current().LoadScene("HomeScene");
    Frames(3);
    ASSERT_EQ(World::Current().activeScene(), "HomeScene");
    Ads()->HandleUserEarnedRewardRewardedVideoAd({});
    // The reward is reported twice for one showing, and only one hint may come of it.
    Ads()->HandleUserEarnedRewardRewardedVideoAd({});
    Ads()->HandleRewardedAdClosedRewardedVideoAd();
    Frames(2);
    EXPECT_EQ(Saved().HintTurns(), hints + 1);

    // A doubled chest whose advertisement ends after home: the chest is not paid and stays owed.
    Play(1, 6);
    Ads("earn");
    Frames(40);
    Ads("manual");
    Saved().SetAchievedStarsForChest(10);
    Win(0);
    Frames(31);
    ASSERT_TRUE(IsOpen("GiftChestPopUp"));
    const int gold = Saved().Gold();
    Press(Button(Scene()->_giftChestPopUp, "CollectX2"));
    World::Current().LoadScene("HomeScene");
    Frames(3);
    Ads()->HandleUserEarnedRewardRewardedVideoAd({});
    Ads()->HandleRewardedAdClosedRewardedVideoAd();
    Frames(2);
    // Unlike the free booster, the chest is not paid once its scene is left. The stars are not
    // taken either, so nothing is lost.
    EXPECT_EQ(Saved().Gold(), gold);
    EXPECT_EQ(Saved().AchievedStarsForChest(), 10);
}

TEST_F(ResultPopUpsTest, TheLastLevelOfTheLastMapSaysEveryLevelIsDone) {
    Play(1, 5);
    Win(3);
    EXPECT_EQ(Victory()->_titleText->text, "Level Complete!");
    EXPECT_EQ(Victory()->_nextLevelText->text, "Next Level");

    const auto& maps = Saved().WorldMap()->maps;
    // Taken from the world map itself, so the test follows the real end of the game if maps or
    // levels are added.
    const Map& last = maps.back();
    Play(last.id, last.mapLevels.back().id);
    Win(3);
    EXPECT_EQ(Victory()->_titleText->text, VictoryPopUp::AllLevelsDoneTitle);
    EXPECT_EQ(Victory()->_nextLevelText->text, "Play Again");
}

TEST_F(ResultPopUpsTest, ThePauseMenuShowsTheLevelAndEverySecondCloseShowsAnInterstitial) {
    PlayWithAds(2, 1);
    GameScene* scene = Scene();
    Press(World::Current().Find("OpenPausePopUp")->GetComponent<NormalButton>());
    ASSERT_EQ(Open(), std::vector<std::string>{"PausePopUp"});
    EXPECT_EQ(PopUpOf<PausePopUp>(scene->_pausePopUp)->_levelInfoText->text, "Level 2 - 1");
    EXPECT_FALSE(Gameplay()->IsPlaying());
    Press(Button(scene->_pausePopUp, "Close"));
    Frames(40);
    EXPECT_TRUE(Gameplay()->IsPlaying());
    scene->OpenPausePopUp();
    // Continue comes between the two closes. If it counted, an interstitial would show here, and
    // the second close would not be the one that does.
    Press(Button(scene->_pausePopUp, "Continue"));
    Frames(40);
    EXPECT_EQ(Ads()->stats().interstitialsShown, 0) << "continue never counts";
    scene->OpenPausePopUp();
    Press(Button(scene->_pausePopUp, "Close"));
    Frames(4);
    EXPECT_EQ(Ads()->stats().interstitialsShown, 1);
    // The interstitial has to end before the menu is opened again.
    Frames(4 * 60);

    scene->OpenPausePopUp();
    Press(Button(scene->_pausePopUp, "GoBackHome"));
    Frames(2);
    EXPECT_EQ(World::Current().activeScene(), "HomeScene");
}

TEST_F(ResultPopUpsTest, ATripleBurstsIntoSparksAndSixTilesInTheTrayMakeItGlow) {
    Play(1, 5);
    // Tiles 0 to 4 are A to E, 5 is a second A and 6 the third. Six taps leave A, B, C, D, E, A in
    // the tray without a triple, and the seventh removes the three A's and leaves four.
    Deal({A, B, C, D, E, A, A, F, B, C, D, E});
    auto* effects = World::Current().FindObjectOfType<TrayEffects>();
    ASSERT_NE(effects, nullptr);
    auto* tray = effects->_trayRenderer.get();
    auto sparks = [] {
        int n = 0;
        // Sparks already marked for destruction can still be among the roots, so they are left
        // out.
        for (GameObject* root : World::Current().Roots()) n += root->name == "Spark" && !root->IsDestroying();
        return n;
    };
    for (int id : {0, 1, 2, 3, 4}) TapAndSettle(Tile(id));
    EXPECT_FALSE(effects->IsWarning());
    EXPECT_EQ(tray->color, Color::white());
    TapAndSettle(Tile(5));
    Frames(10);
    EXPECT_TRUE(effects->IsWarning());
    EXPECT_NE(tray->color, Color::white());

    // A third A: the tray has room again, and sparks fly where the three were.
    const int from = Now();
    // Tapped without settling, so that the sparks are counted as soon as the combo is announced
    // and before they fade.
    Tap(Tile(6));
    while (!WasRaised("WinTilesCombo", from) && Now() < from + 120) Frames(1);
    ASSERT_TRUE(WasRaised("WinTilesCombo", from)) << StackTiles().size();
    EXPECT_EQ(sparks(), TrayEffects::BurstSparks);
    Frames(30);
    EXPECT_EQ(sparks(), 0);
    EXPECT_FALSE(effects->IsWarning());
    EXPECT_EQ(tray->color, Color::white());
}

TEST_F(ResultPopUpsTest, TheBannerIsAskedForAsTheLevelStartsAndAgainWhenTheConnectionReturns) {
    Play(1, 5);
    auto* network = static_cast<HouseAdNetwork*>(Ads()->Network());
    // Remembered because the level start has already asked for a banner, and the returning
    // connection must add at least one more.
    const int loads = network->counts().bannerLoads;
    EXPECT_GE(loads, 1);
    EXPECT_NE(Ads()->bannerState(), AdmobController::BannerState::None);
    Device::OverrideReachability(false);
    Frames(70);
    Device::OverrideReachability(true);
    Frames(70);
    // Only events after the frame in which the level was loaded count, so the start itself cannot
    // satisfy this.
    EXPECT_TRUE(WasRaised("HasWifiTurnedOn", loadFrame + 1));
    EXPECT_GT(network->counts().bannerLoads, loads);
}
