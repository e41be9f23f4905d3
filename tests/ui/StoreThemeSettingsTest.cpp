// The gold store's two kinds of close, the sound switches' looks, how to play's animations and the
// links, on the shipped layouts run headless.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "app/GameApp.h"
#include "app/LayoutScenes.h"
#include "framework/SoundManager.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/device/Device.h"
#include "platform/engine/World.h"
#include "platform/io/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/PlayableDirector.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "progress/PlayerPrefsManager.h"
#include "support/TempFolder.h"
#include "ui/AlertPopUp.h"
#include "ui/AnimatedButton.h"
#include "ui/HomeScene.h"
#include "ui/HowToPlayPopUp.h"
#include "ui/LayoutBuilder.h"
#include "ui/LinkStrings.h"
#include "ui/SettingPopUp.h"
#include "ui/SpriteSwapper.h"
#include "ui/StorePopUp.h"

namespace {

// A scene with a free-items pop-up of its own, which only writes down what it was asked to offer.
class OfferingScene : public BaseScene {
  public:
    // Calls pile up here in order and are not cleared between openings, so later checks compare
    // the whole history of offers.
    std::vector<FreeItemType> offered;
    // Nothing is opened here, which is why the count of open pop-ups can be expected to stay at
    // zero after an offer.
    void OpenFreeItemsPopUp(FreeItemType freeItemType) override { offered.push_back(freeItemType); }
};

// The alert stands beside the store because a purchase brings it up. The test later finds both by
// their paths below Canvas, so these names must match.
constexpr const char* kOfferingScreen = R"({"objects": [
  {"name": "Canvas", "canvas": {}, "children": [
    {"name": "StorePopUp", "include": "popups/StorePopUp"},
    {"name": "AlertPopUp", "include": "popups/AlertPopUp"}
  ]}
]})";

// World, mounts, layout cache, URL opener and data folder are shared by the whole process, so the
// fixture resets them around each test. Every test gets a fixture object of its own and with it
// fresh temporary folders.
class StoreThemeSettingsTest : public ::testing::Test {
  protected:
    // The leftovers of an earlier test go first. Boot comes last, because clearing the mounts or
    // resetting the world after it would undo its work.
    void SetUp() override {
        World::Reset();
        Resources::ClearMounts();
        LayoutBuilder::ClearCache();
        backend = std::make_unique<HeadlessBackend>(1080, 1920);
        GameApp::Boot({data.Path(), std::string(BRINDLEMOOR_TEST_FIXTURES) + "/game_levels", 1});
    }
    // Runs while the members still live: the world is emptied before the backend goes, and the
    // preferences let go of the data folder before that folder is removed. The opener has to be
    // taken out because a test may have set one that refers to its own local variables.
    void TearDown() override {
        Device::SetURLOpener(nullptr);
        World::Reset();
        Resources::ClearMounts();
        LayoutBuilder::ClearCache();
        PlayerPrefsManager::UseDataFolder(std::nullopt);
    }
    // Hands out a reference to the live record, so a value set through it is what the game reads
    // next. A test that needs a setting at start-up sets it before LoadHome.
    static SavedData& Saved() { return PlayerPrefsManager::Instance()->SavedData(); }
    // Must return void, since the ASSERT macros leave the function with a plain return. One frame
    // runs before the scene is looked up.
    void LoadHome() {
        World::Current().LoadSceneImmediate(LayoutScenes::HomeSceneName);
        backend->RunFrame();
        home = World::Current().FindObjectOfType<HomeScene>();
        ASSERT_NE(home, nullptr);
    }
    // Counts sixty frames to the second, so 0.25 gives 15 frames. Rounding keeps a product that
    // falls just short of a whole number from losing a frame.
    void Seconds(float s) { backend->RunFrames(static_cast<int>(std::lround(s * 60))); }
    // A tap on the element's centre, then the button's tenth of a second and a little more.
    void Press(GameObject* o) {
        ASSERT_NE(o, nullptr);
        // The backend takes taps in screen pixels, so the element needs a RectTransform and its
        // rectangle is read afresh at each press.
        const Rect r = o->GetComponent<RectTransform>()->ScreenRect();
        backend->Tap({r.x + r.width / 2, r.y + r.height / 2});
        // Nine frames are 0.15 seconds. They count towards the waits that follow a press.
        backend->RunFrames(9);
    }
    // Walks down one name at a time and gives null as soon as a name is not found, which Press
    // then reports. Inactive children are found as well, so a hidden page can be checked. For
    // "Panel/Close" the first round takes "Panel" and sets from to 6, the second takes "Close" and
    // sets it to 12, past the length of 11, which ends the loop.
    static GameObject* Below(GameObject* root, const std::string& path) {
        GameObject* o = root;
        std::size_t from = 0;
        while (o && from <= path.size()) {
            // Without a further slash find gives npos, and the minimum turns that into the end of
            // the path, so the last name is cut like the others.
            const std::size_t to = std::min(path.find('/', from), path.size());
            const std::string name = path.substr(from, to - from);
            GameObject* next = nullptr;
            // There is no break, so of several children with the same name the last one is taken.
            for (Transform* t : o->transform().children())
                if (t->gameObject()->name == name) next = t->gameObject();
            o = next;
            from = to + 1;
        }
        return o;
    }

    // Declared before the backend, so it is destroyed after it: members go in reverse order.
    TempFolder data;
    TempFolder layouts;
    std::unique_ptr<HeadlessBackend> backend;
    // Owned by the world, not by the fixture; null until LoadHome has found the scene.
    HomeScene* home = nullptr;
};

}  // namespace

TEST_F(StoreThemeSettingsTest, TheShippedScreensAndPopUpsBuildWithoutAProblem) {
    for (const char* file : {"HomeScene", "popups/StorePopUp", "popups/ThemePopUp", "popups/SettingPopUp",
                             "popups/HowToPlayPopUp"}) {
        // A new builder for each file, so that errors of one layout are not charged to the next.
        LayoutBuilder builder;
        // The actions do nothing because no button is pressed here; only the building is tested.
        builder.Bind("StartPlayGame", [] {});
        for (const char* action : {"OpenEvent", "OpenSettingPopUp", "OpenHowToPlayPopUp", "OpenStorePopUp",
                                   "OpenMapPopUp", "OpenThemePopUp"})
            builder.Bind(action, [] {});
        builder.Build(file);
        EXPECT_TRUE(builder.ok()) << file << ": " << (builder.ok() ? "" : builder.errors().front());
    }
}

TEST_F(StoreThemeSettingsTest,
       ClosingTheStoreInASceneWithFreeItemsOffersTheMissingBoosterAQuarterSecondLater) {
    // The folder is mounted as layouts/test, so this file becomes the layout test/Offering, while
    // its includes still come from the shipped layouts.
    WriteFile(layouts / "Offering.json", kOfferingScreen);
    Resources::Mount("layouts/test", layouts.Path());
    LayoutBuilder builder;
    builder.Build("test/Offering");
    // The message is put together only when the assertion fails, so front() then has an error to
    // show.
    ASSERT_TRUE(builder.ok()) << builder.errors().front();
    auto* scene = builder.Find("Canvas")->AddComponent<OfferingScene>();
    // The scene component is added by hand, so its references to the pop-ups are set by hand too,
    // before the first frame runs.
    scene->_storePopUp = builder.Find("Canvas/StorePopUp");
    scene->_alertPopUp = builder.Find("Canvas/AlertPopUp");
    backend->RunFrame();

    // Closed without buying.
    scene->OpenStorePopUp(FreeItemType::HintItem);
    Seconds(0.6f);
    auto* store = scene->_storePopUp->GetComponent<StorePopUp>();
    EXPECT_EQ(store->_freeItemType, FreeItemType::HintItem);
    // Reads the picture's colour anew at each call. Just the card of the wanted booster may differ
    // from the plain colour.
    auto cardColor = [&](int i) { return store->_goldProducts[i].button->GetComponent<Image>()->color; };
    EXPECT_EQ(cardColor(1), store->_wantedCardColor) << "the hint pack stands out";
    EXPECT_EQ(cardColor(0), store->_cardColor);
    EXPECT_EQ(cardColor(2), store->_cardColor);
    Press(Below(scene->_storePopUp.get(), "Panel/Close"));
    // The press used up 0.15 seconds, of which the button took about 0.1. With this wait roughly
    // 0.15 seconds have passed since the close, still short of the quarter second; the next wait
    // brings it to about 0.35.
    Seconds(0.1f);
    EXPECT_TRUE(scene->offered.empty());
    Seconds(0.2f);
    EXPECT_EQ(scene->offered, std::vector<FreeItemType>{FreeItemType::HintItem});
    EXPECT_EQ(scene->OpenPopUpCount(), 0);
    Seconds(0.5f);

    // Closed after buying: the same offer, for the booster of this opening. The store opens on the
    // tab of single boosters even when it was left on the bundles.
    Saved().SetGold(100);
    scene->OpenStorePopUp(FreeItemType::ReloadItem);
    Seconds(0.6f);
    ASSERT_TRUE(store->_tabToggles[0]->isOn());
    Press(Below(scene->_storePopUp.get(), "Panel/Tabs/StoreTab1"));
    EXPECT_FALSE(Below(scene->_storePopUp.get(), "Panel/Pages/Boosters")->activeSelf());
    // Nothing is bought in this round. It adds the first ReloadItem to the list, and the close
    // after the purchase adds the second, so three offers stand there at the end.
    Press(Below(scene->_storePopUp.get(), "Panel/Close"));
    Seconds(0.8f);
    EXPECT_EQ(scene->offered, (std::vector<FreeItemType>{FreeItemType::HintItem, FreeItemType::ReloadItem}));
    scene->OpenStorePopUp(FreeItemType::ReloadItem);
    Seconds(0.6f);
    EXPECT_TRUE(store->_tabToggles[0]->isOn());
    EXPECT_TRUE(Below(scene->_storePopUp.get(), "Panel/Pages/Boosters")->activeSelf());
    // Taken before the purchase, so the check is on the three turns gained and not on what a new
    // record starts with.
    const int reloads = Saved().ReloadTurns();
    Press(Below(scene->_storePopUp.get(), "Panel/Pages/Boosters/GoldProduct2"));
    EXPECT_EQ(Saved().ReloadTurns(), reloads + 3);
    // The alert is on top of the store after the purchase and has to go first, so that the next
    // press meets the store's own close button.
    scene->CloseTopmostPopup();  // the alert
    Seconds(0.6f);
    Press(Below(scene->_storePopUp.get(), "Panel/Close"));
    Seconds(0.3f);
    EXPECT_EQ(scene->offered, (std::vector<FreeItemType>{FreeItemType::HintItem, FreeItemType::ReloadItem,
                                                         FreeItemType::ReloadItem}));
}

TEST_F(StoreThemeSettingsTest, ClosingTheStoreAtHomeOffersNoFreeItems) {
    LoadHome();
    home->OpenStorePopUp();
    Seconds(0.6f);
    auto* store = home->_storePopUp->GetComponent<StorePopUp>();
    EXPECT_EQ(store->_freeItemType, FreeItemType::None);
    // Closes without the button, so the wait starts at once. One second is four times the delay
    // after which an offer would come.
    store->Close();
    Seconds(1);
    EXPECT_TRUE(home->NoPopUpOpened()) << "nothing follows the store at home but the advertisement";
}

TEST_F(StoreThemeSettingsTest, WithMusicOffTheSettingsShowTheMusicButtonOffAndAPressTurnsItOn) {
    // Set before the scene loads, so the game starts with music off instead of being switched
    // while it runs.
    Saved().SetSoundBGMOn(false);
    LoadHome();
    home->OpenSettingPopUp();
    Seconds(0.6f);
    auto* settings = home->_settingPopUp->GetComponent<SettingPopUp>();
    SpriteSwapper* music = SettingPopUp::SwapperOf(settings->_bgmSoundButton.get());
    SpriteSwapper* effects = SettingPopUp::SwapperOf(settings->_sfxSoundButton.get());
    ASSERT_NE(music, nullptr);
    ASSERT_NE(effects, nullptr);
    EXPECT_FALSE(music->ShowsEnabled());
    EXPECT_EQ(music->image->sprite, music->disabledSprite);
    EXPECT_TRUE(effects->ShowsEnabled());
    // If both looks shared one picture, the sprite check above would pass whatever the button
    // showed.
    ASSERT_NE(music->enabledSprite, music->disabledSprite) << "the two looks are two pictures";

    Press(settings->_bgmSoundButton->gameObject());
    EXPECT_TRUE(Saved().SoundBGMOn());
    // The saved record and the running sound manager are checked apart, since a press has to reach
    // both.
    EXPECT_TRUE(SoundManager::Instance()->SoundBGMOn());
    EXPECT_TRUE(music->ShowsEnabled()) << "the press flips the look";
    Seconds(0.5f);
    Press(settings->_bgmSoundButton->gameObject());
    EXPECT_FALSE(Saved().SoundBGMOn());
    EXPECT_FALSE(music->ShowsEnabled());
    // There may be no music source; then there is nothing to mute and the check is left out.
    if (AudioSource* source = SoundManager::Instance()->BackgroundMusicSource()) {
        EXPECT_TRUE(source->mute);
    }

    // Opened again, the look comes from the record whatever it showed before.
    music->SetEnabled(true);
    settings->Close();
    Seconds(0.8f);
    home->OpenSettingPopUp();
    Seconds(0.1f);
    EXPECT_FALSE(music->ShowsEnabled());
}

TEST_F(StoreThemeSettingsTest,
       HowToPlayStartsItsAnimationsFromTheBeginningAtEveryOpeningAndStopsThemAtClose) {
    LoadHome();
    home->OpenHowToPlayPopUp();
    auto* howToPlay = home->_howToPlayPopUp->GetComponent<HowToPlayPopUp>();
    ASSERT_EQ(howToPlay->_howToPlayAnimations.size(), 2u);
    GameObject* firstTile = Below(home->_howToPlayPopUp.get(), "Panel/PlayDemo/Board/Tile0");
    ASSERT_NE(firstTile, nullptr);
    // Read before any frame has run since the opening, so this is the tile's place before the
    // animation moves it.
    const Vector2 start = firstTile->GetComponent<RectTransform>()->anchoredPosition;
    Seconds(2);
    for (const auto& animation : howToPlay->_howToPlayAnimations) {
        ASSERT_TRUE(animation);
        EXPECT_EQ(animation->state(), PlayableDirector::PlayState::Playing);
        // The tolerance of 0.05 is three frames at sixty to the second.
        EXPECT_NEAR(animation->time(), 2.0, 0.05);
    }
    EXPECT_FALSE(firstTile->GetComponent<RectTransform>()->anchoredPosition == start)
        << "picked into the tray";

    howToPlay->Close();
    // No frame runs between Close and these checks, so stopping and rewinding must happen within
    // Close itself.
    for (const auto& animation : howToPlay->_howToPlayAnimations) {
        EXPECT_EQ(animation->state(), PlayableDirector::PlayState::Paused);
        EXPECT_EQ(animation->time(), 0);
    }
    Seconds(1);
    home->OpenHowToPlayPopUp();
    Seconds(0.25f);
    for (const auto& animation : howToPlay->_howToPlayAnimations) {
        EXPECT_EQ(animation->state(), PlayableDirector::PlayState::Playing);
        // An animation that had gone on from where it was would stand near 2.25 here.
        EXPECT_NEAR(animation->time(), 0.25, 0.05) << "from the beginning";
    }
    // A quarter second in, the tile has not been picked yet, so place and size must be exactly
    // those of the start.
    EXPECT_TRUE(firstTile->GetComponent<RectTransform>()->anchoredPosition == start) << "back on the board";
    EXPECT_EQ(firstTile->transform().localScale, Vector3::one());
}

TEST_F(StoreThemeSettingsTest, OnlyHttpsPagesAreEverOpened) {
    std::vector<std::string> opened;
    // Stands in for the system's browser and notes each address. It refers to the local list, so
    // it must not outlive this test; TearDown removes it.
    Device::SetURLOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    for (const std::string& link :
         {LinkStrings::AppRateLink, LinkStrings::PrivacyPolicyLink, LinkStrings::TermsOfServiceLink})
        EXPECT_TRUE(LinkStrings::Open(link)) << link;
    for (const char* link : {"http://brindlemoor.example/privacy", "file:///etc/passwd",
                             "javascript:alert(1)", "https://brindlemoor.example/a b", ""})
        EXPECT_FALSE(LinkStrings::Open(link)) << link;
    // Refused links must not reach the opener at all: the list holds the three accepted ones, in
    // order, and nothing else.
    EXPECT_EQ(opened, (std::vector<std::string>{LinkStrings::AppRateLink, LinkStrings::PrivacyPolicyLink,
                                                LinkStrings::TermsOfServiceLink}));
}

// Runs each case twice, through the store on a saved record and through the pure rule on plain
// holdings, and compares the results field by field. The expected values come from the rule, so a
// change of prices needs no change here.
TEST_F(StoreThemeSettingsTest, TheStoreWritesWhatThePurchaseRuleAddsUp) {
    constexpr int32_t Max = std::numeric_limits<int32_t>::max();
    struct Case {
        Holdings before;
        int product;
        int32_t drawn;
    };
    // The first two cases differ by a single gold piece. Others start at or next to the largest
    // int32_t, where a plain addition would overflow, or with a negative count of turns.
    const Case cases[] = {
        {{60, {{6, 6, 6}}, false}, 1, 3},     {{59, {{6, 6, 6}}, false}, 1, 3},
        {{400, {{0, 0, 0}}, false}, 5, 0},    {{Max, {{Max, 2, Max - 1}}, true}, 4, 60},
        {{1000, {{-3, 0, 0}}, false}, 3, 15}, {{0, {{0, 0, 0}}, false}, 0, 1},
    };
    for (const Case& c : cases) {
        SavedData saved;
        saved.SetGold(c.before.gold);
        saved.SetRewindTurns(c.before.turns[Booster::Rewind]);
        saved.SetHintTurns(c.before.turns[Booster::Hint]);
        saved.SetReloadTurns(c.before.turns[Booster::Reload]);
        saved.SetHasSkippedAds(c.before.hasSkippedAds);
        const ProductInfo& product = StoreRules::GoldProducts()[static_cast<std::size_t>(c.product)].info;
        std::vector<std::pair<int, int>> draws;
        const bool bought = GoldStore::Buy(saved, product, [&](int min, int max) {
            draws.emplace_back(min, max);
            return c.drawn;
        });
        const auto expected = StoreRules::Buy(c.before, product, c.drawn);
        ASSERT_EQ(bought, expected.has_value()) << c.before.gold << " for product " << c.product;
        // A refused purchase gives no holdings, so the old ones are expected: the record must come
        // out unchanged.
        const Holdings after = expected.value_or(c.before);
        EXPECT_EQ(saved.Gold(), after.gold);
        EXPECT_EQ(saved.RewindTurns(), after.turns[Booster::Rewind]);
        EXPECT_EQ(saved.HintTurns(), after.turns[Booster::Hint]);
        EXPECT_EQ(saved.ReloadTurns(), after.turns[Booster::Reload]);
        EXPECT_EQ(saved.HasSkippedAds(), after.hasSkippedAds);
        // The gold is drawn only for a purchase, and only when the bounds leave something to draw.
        const bool drawsExpected = bought && product.maxGold > product.minGold;
        EXPECT_EQ(draws.size(), drawsExpected ? 1u : 0u);
        if (!draws.empty()) {
            // The bounds handed to the draw must be the product's own, lowest first.
            EXPECT_EQ(draws.front(), std::make_pair(product.minGold, product.maxGold));
        }
    }
}

// Needs no fixture, since the text is made from the arguments alone, without a booted game.
TEST(StoreThanks, TheThanksNameWhatWasBoughtAndWhatItBrought) {
    struct Case {
        std::string title;
        ProductInfo product;
        int gold;
        std::string says;
    };
    ProductInfo hints;
    hints.turns[Booster::Hint] = 3;
    ProductInfo bundle;
    bundle.turns = BoosterArray<int32_t>::Filled(1);
    ProductInfo noAds;
    noAds.removeAds = true;
    noAds.turns[Booster::Reload] = 1;
    // The cases cover one and several of a thing, the "and" before the last item, gold of 0 left
    // unnamed, and an empty title with an empty product, which leaves just the bare thanks.
    const std::vector<Case> cases = {
        {"Hint Pack", hints, 4, "Thank you for buying the Hint Pack!\nYou got 3 hints and 4 gold."},
        {"Booster Bundle", bundle, 0,
         "Thank you for buying the Booster Bundle!\nYou got 1 rewind, 1 hint and 1 reload."},
        {"No More Ads", noAds, 0,
         "Thank you for buying No More Ads!\nYou got no more ads between levels and 1 reload."},
        {"", ProductInfo{}, 0, "Thank you for buying!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GoldStore::ThanksFor(c.title, c.product, c.gold), c.says) << c.title;
}
