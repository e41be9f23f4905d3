// The house advertisements over the game scene, with the player's timings.
#include "ads/AdmobController.h"
#include "ads/HouseAdNetwork.h"
#include "ads/HouseAdOverlay.h"
#include "game/GameSceneFixture.h"
#include "platform/device/Device.h"
#include "platform/ui/RectTransform.h"

using namespace game_test;

namespace {

// Runs the game scene with the connection pinned from before the scene is set up until after it is
// torn down, so the advertisements can load as soon as the game runs.
class AdsInGameTest : public GameSceneTest {
  protected:
    void SetUp() override {
        Device::OverrideReachability(true);
        GameSceneTest::SetUp();
    }
    void TearDown() override {
        GameSceneTest::TearDown();
        Device::OverrideReachability(std::nullopt);
    }
    bool Press(const std::string& name) {
        GameObject* object = World::Current().Find(name);
        auto* rt = object ? object->GetComponent<RectTransform>() : nullptr;
        if (!rt) return false;
        const Rect r = rt->ScreenRect();
        Backend().Tap({r.x + r.width / 2, r.y + r.height / 2});
        Frames(10);
        return true;
    }
    // Null when no tile on the board can be picked.
    static TileGUI* FreeTile() {
        for (TileGUI* tile : BoardTiles())
            if (tile->IsPickable) return tile;
        return nullptr;
    }
};

}  // namespace

TEST_F(AdsInGameTest, AnInterstitialTakesEveryTouchUntilThePlayerClosesItAfterFiveSeconds) {
    Play(2, 1);
    AdmobController* ads = AdmobController::Instance();
    // The steps below rely on the house network's card and buttons, so another network must stop
    // the test here.
    ASSERT_NE(dynamic_cast<HouseAdNetwork*>(ads->Network()), nullptr);
    Frames(60);
    ads->ShowInterstialAd();
    Frames(2);
    ASSERT_EQ(ads->showing(), AdmobController::Showing::Interstitial);

    const float bar = BarValue();
    // The tile is free to pick, so an empty stack means that the card took the tap. The same kind
    // of tap lands at the end, once the card is gone.
    TapAndSettle(FreeTile());
    EXPECT_TRUE(StackTiles().empty());
    EXPECT_EQ(World::Current().Find("CloseAd"), nullptr);
    EXPECT_NE(World::Current().Find("CloseIn"), nullptr);

    // Passes the five seconds after which the close button may be pressed.
    Frames(5 * 60);
    // The player's interstitial does not go away by itself.
    EXPECT_EQ(ads->showing(), AdmobController::Showing::Interstitial);
    // Nor does the game's clock run behind it.
    EXPECT_FLOAT_EQ(BarValue(), bar);
    EXPECT_EQ(Time::deltaTime, 0.0f);
    ASSERT_TRUE(Press("CloseAd"));
    EXPECT_EQ(ads->showing(), AdmobController::Showing::None);
    EXPECT_EQ(ads->stats().interstitialsShown, 1);
    EXPECT_GT(Time::deltaTime, 0.0f);

    TapAndSettle(FreeTile());
    EXPECT_EQ(StackTiles().size(), 1u);
}

TEST_F(AdsInGameTest, ARewardedAdvertisementCountsDownFifteenSecondsToItsReward) {
    Play(2, 1);
    AdmobController* ads = AdmobController::Instance();
    Frames(60);
    ASSERT_TRUE(ads->CanShowRewardedVideoAd());
    int finished = 0, stopped = 0;
    ads->ShowRewardVideoAd(Callback<>::Bind(this, 1, [&] { ++finished; }),
                           Callback<>::Bind(this, 2, [&] { ++stopped; }));
    // These are 840 frames, one second short of the reward. The 65 below make 905, just past the
    // 900 of fifteen seconds, where the skip button gives way to the close button.
    Frames(14 * 60);
    EXPECT_EQ(finished, 0);
    EXPECT_NE(World::Current().Find("SkipAd"), nullptr);
    Frames(65);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(World::Current().Find("SkipAd"), nullptr);
    ASSERT_TRUE(Press("CloseAd"));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(stopped, 0);
    EXPECT_EQ(ads->showing(), AdmobController::Showing::None);
}
