// The gold store, the themes and the settings through brindlemoor-sim, as a player reaches them from
// the home screen; a second run on the same data folder is the program started again.
#include <gtest/gtest.h>

#include "support/SimAnswers.h"
#include "support/TempFolder.h"
#include "support/ToolRun.h"
#include "ui/LinkStrings.h"

using namespace sim_answers;

namespace {

// Each test gets its own data folder, which lives as long as the test. Every Run within a test
// therefore finds what the runs before it stored, while tests cannot see each other's records.
class SimStoreThemesTest : public ::testing::Test {
  protected:
    TempFolder data;
    // Runs the script in a new process and returns the parsed answers, so a[i] belongs to the
    // command at index i, counted from 0. A bad exit code or an answer with an "error" member
    // fails the test but does not stop it, and a line that is not JSON is dropped. The tests
    // therefore assert the number of answers before they index them.
    std::vector<JsonValue> Run(const std::string& commands, const std::string& start = "HomeScene") {
        last = RunTool("brindlemoor-sim", {"--start", start, "--data", data.Path().string(), "--seed", "5"},
                       commands);
        EXPECT_EQ(last.exitCode, 0) << last.err;
        auto answers = Answers(last.out);
        for (const JsonValue& a : answers) EXPECT_EQ(a.Find("error"), nullptr) << a.Describe();
        return answers;
    }
    static std::string Description(const JsonValue& state) {
        return At(At(state, "alert"), "description").text;
    }
    // Kept from the latest Run so that a failed size check can print the raw output.
    ToolRun last;
};

}  // namespace

// The numbers beside the script lines are answer indexes. Most checks read the answer to the wait
// after a press, when the pop-up has had time to open.
TEST_F(SimStoreThemesTest, GoldEqualToThePriceBuysAndEachPurchaseIsStored) {
    // The hint pack costs 60 and grants 3 hints and 1 to 5 gold.
    auto a =
        Run("set Gold 60\n"
            "press OpenStorePopUp\n"
            "wait 0.6\n"
            "press StorePopUp/GoldProduct1\n"  // 3
            "wait 0.6\n"
            "press AlertPopUp/Close\n"
            "wait 0.6\n"
            "press StorePopUp/GoldProduct1\n"  // 7
            "wait 0.6\n");
    ASSERT_EQ(a.size(), 9u) << last.out;
    EXPECT_EQ(Strings(a[4], "popups"), (std::vector<std::string>{"StorePopUp", "AlertPopUp"}));
    EXPECT_EQ(At(At(a[4], "alert"), "title").text, "Attention");
    // The grant is random, so the amount is read from the record and reused below. 60 gold less
    // the price of 60 leaves 0, and the grant of 1 to 5 is all that remains.
    const int64_t gold = Saved(a[4], "Gold").integer;
    EXPECT_EQ(Description(a[4]),
              "Thank you for buying the Hint Pack!\nYou got 3 hints and " + std::to_string(gold) + " gold.");
    EXPECT_GE(gold, 1) << "what is left is the granted gold alone";
    EXPECT_LE(gold, 5);
    // The pack's 3 hints come on top of 6; the rewinds stay at 6 because this pack holds none.
    EXPECT_EQ(Saved(a[4], "HintTurns").integer, 9);
    EXPECT_EQ(Saved(a[4], "RewindTurns").integer, 6);
    // At most 5 gold is left against a price of 60, so the second press must be refused.
    EXPECT_EQ(Description(a[8]), "You don't have enough gold to buy!");
    EXPECT_EQ(Saved(a[8], "Gold").integer, gold) << "not enough gold: nothing changes";
    EXPECT_EQ(Saved(a[8], "HintTurns").integer, 9);

    // Started again: the purchase was stored.
    a = Run("state\n");
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(Saved(a[0], "Gold").integer, gold);
    EXPECT_EQ(Saved(a[0], "HintTurns").integer, 9);
}

// Closes the store twice at level 12, once before and once after the no-ads product is bought. The
// second closing comes after another, ordinary purchase, which must not clear the flag.
TEST_F(SimStoreThemesTest, ClosingTheStoreAtHomeAsksForAnInterstitialUntilTheNoAdsProductIsBought) {
    auto a =
        Run("set CurrentLevelID 12\n"
            "wait 1\n"
            "press OpenStorePopUp\n"
            "wait 0.6\n"
            "press StorePopUp/Close\n"
            "wait 0.5\n"  // 5
            "wait 3\n"
            "set Gold 1000\n"
            "press OpenStorePopUp\n"
            "wait 0.6\n"
            "press StorePopUp/StoreTab1\n"
            "wait 0.2\n"
            "press StorePopUp/GoldProduct5\n"  // 12
            "wait 0.6\n"
            "press AlertPopUp/Close\n"
            "wait 0.6\n"
            "press StorePopUp/StoreTab0\n"
            "wait 0.2\n"
            "press StorePopUp/GoldProduct0\n"  // 18
            "wait 0.6\n"
            "press AlertPopUp/Close\n"
            "wait 0.6\n"
            "press StorePopUp/Close\n"
            "wait 1\n");  // 23
    ASSERT_EQ(a.size(), 24u) << last.out;
    // Half a second after the store closes the interstitial is still on screen, and it is already
    // counted.
    EXPECT_EQ(At(At(a[5], "ads"), "showing").text, "interstitial");
    EXPECT_EQ(At(At(a[5], "ads"), "interstitialsShown").integer, 1);
    EXPECT_TRUE(Saved(a[13], "HasSkippedAds").boolean);
    // The purchase takes 400 of the 1000 gold set just before it.
    EXPECT_EQ(Saved(a[13], "Gold").integer, 600);
    EXPECT_TRUE(Saved(a[19], "HasSkippedAds").boolean) << "a later ordinary product keeps interstitials off";
    // The two purchases together add 4 rewinds to the 6 at the start.
    EXPECT_EQ(Saved(a[19], "RewindTurns").integer, 6 + 1 + 3);
    // The count covers the whole run, so still 1 means that the second closing added none.
    EXPECT_EQ(At(At(a[23], "ads"), "interstitialsShown").integer, 1)
        << "no interstitial once they are bought off";
    EXPECT_TRUE(Strings(a[23], "popups").empty());

    a = Run("state\n");
    ASSERT_EQ(a.size(), 1u);
    EXPECT_TRUE(Saved(a[0], "HasSkippedAds").boolean);
}

// Takes the same steps as the first closing in the test above; only the level differs, 8 instead
// of 12.
TEST_F(SimStoreThemesTest, NoInterstitialFollowsTheStoreBeforeTheNinthLevel) {
    const auto a =
        Run("set CurrentLevelID 8\n"
            "wait 1\n"
            "press OpenStorePopUp\n"
            "wait 0.6\n"
            "press StorePopUp/Close\n"
            "wait 1\n");
    ASSERT_EQ(a.size(), 6u) << last.out;
    EXPECT_EQ(At(At(a[5], "ads"), "interstitialsShown").integer, 0);
    EXPECT_EQ(At(At(a[5], "ads"), "showing").text, "none");
}

// Follows one skin choice and one theme choice through the pop-up, a second opening and a restart.
// Skin and theme are separate records, and only the skin raises ChangeBackgroundSkin and moves the
// background.
TEST_F(SimStoreThemesTest, SkinTwoIsRaisedStoredAndShownAfterARestartAndAThemeChangesOnlyItsIndex) {
    auto a =
        Run("press OpenThemePopUp\n"
            "wait 0.6\n"
            "press ThemePopUp/SkinToggle2\n"  // 2
            "wait 0.1\n"
            "press ThemePopUp/ThemeTab1\n"
            "wait 0.1\n"
            "press ThemePopUp/ThemeToggle1\n"  // 6
            "wait 0.1\n"
            "press ThemePopUp/Close\n"
            "wait 0.6\n"
            "press OpenThemePopUp\n"  // 10
            "wait 0.6\n");
    ASSERT_EQ(a.size(), 12u) << last.out;
    // The press acts a tenth of a second later, within the wait after it.
    EXPECT_TRUE(Has(Strings(a[1], "events"), "ChangeBackgroundSkin"))
        << "the saved skin, raised at the first build";
    EXPECT_EQ(At(a[0], "background").integer, 0);
    EXPECT_TRUE(Has(Strings(a[2], "events"), "ChangeBackgroundSkin"));
    EXPECT_EQ(Saved(a[2], "SkinIndex").integer, 2);
    EXPECT_EQ(At(a[2], "background").integer, 2) << "the home screen shows it at once";

    // The theme: only ThemeIndex changes.
    JsonValue before = At(a[5], "saved"), after = At(a[6], "saved");
    // The loop below pairs the saved fields by position, so both records must hold the same number
    // of them in the same order.
    ASSERT_EQ(before.members.size(), after.members.size());
    // Compares the record before the theme press with the one after it. ThemeIndex must have
    // become 1, and each other field must print the same text as before, which also catches a
    // field added to the record later.
    for (std::size_t i = 0; i < before.members.size(); ++i)
        if (before.members[i].first == "ThemeIndex")
            EXPECT_EQ(after.members[i].second.integer, 1);
        else
            EXPECT_EQ(after.members[i].second.Describe(), before.members[i].second.Describe())
                << before.members[i].first;
    EXPECT_FALSE(Has(Strings(a[6], "events"), "ChangeBackgroundSkin"));
    EXPECT_EQ(At(a[6], "background").integer, 2);
    EXPECT_EQ(Strings(a[11], "popups"), std::vector<std::string>{"ThemePopUp"});
    // Both the press and the wait after it are checked, as the event could come while the pop-up
    // opens.
    EXPECT_FALSE(Has(Strings(a[10], "events"), "ChangeBackgroundSkin") ||
                 Has(Strings(a[11], "events"), "ChangeBackgroundSkin"))
        << "opened again in the same scene, the pop-up keeps its toggles";

    // Started again, in the game scene and then at home.
    a = Run("state\nscene HomeScene\n", "GameScene");
    // The first answer shows the stored skin in the game scene, the second shows it again after
    // the change to the home screen.
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(At(a[0], "background").integer, 2);
    EXPECT_EQ(Saved(a[0], "SkinIndex").integer, 2);
    EXPECT_EQ(Saved(a[0], "ThemeIndex").integer, 1);
    EXPECT_EQ(At(a[1], "background").integer, 2);
}

// The two stored values miss the lists on both sides: 7 lies past the end and -3 below the start.
// The screen falls back to skin 0, but the record must not be overwritten by the fallback or by
// opening the pop-up.
TEST_F(SimStoreThemesTest, AStoredSkinOrThemeTheListsDoNotHaveShowsSkinZeroAndIsKeptUntilAChoice) {
    const auto a =
        Run("set SkinIndex 7\n"
            "set ThemeIndex -3\n"
            "scene GameScene\n"  // 2
            "scene HomeScene\n"
            "press OpenThemePopUp\n"  // 4
            "wait 0.6\n"
            "press ThemePopUp/SkinToggle1\n"  // 6
            "wait 0.1\n");
    ASSERT_EQ(a.size(), 8u) << last.out;
    EXPECT_EQ(At(a[2], "background").integer, 0);
    EXPECT_EQ(Saved(a[2], "SkinIndex").integer, 7);
    EXPECT_EQ(At(a[3], "background").integer, 0);
    EXPECT_EQ(Strings(a[5], "popups"), std::vector<std::string>{"ThemePopUp"});
    EXPECT_FALSE(Has(Strings(a[4], "events"), "ChangeBackgroundSkin") ||
                 Has(Strings(a[5], "events"), "ChangeBackgroundSkin"))
        << "no toggle is on for a skin the list does not have, so none is raised or stored";
    EXPECT_EQ(Saved(a[5], "SkinIndex").integer, 7);
    EXPECT_EQ(Saved(a[5], "ThemeIndex").integer, -3);
    // The first real choice replaces the stored 7, and the background follows.
    EXPECT_EQ(Saved(a[6], "SkinIndex").integer, 1);
    EXPECT_EQ(At(a[6], "background").integer, 1);
}

TEST_F(SimStoreThemesTest, ASkinStoredWhileALevelIsOnShowsAtOnce) {
    // However the choice reaches the record (here without the pop-up's event), the level's
    // background follows it at once, not at the next level.
    const auto a = Run("state\nset SkinIndex 3\nframes 1\n", "GameScene");
    ASSERT_EQ(a.size(), 3u) << last.out;
    EXPECT_EQ(At(a[0], "background").integer, 0);
    // A single frame after the record changes must be enough.
    EXPECT_EQ(At(a[2], "background").integer, 3);
}

// Each sound button is a toggle: music goes off at the first press and on again at the third, with
// effects switched off in between. Both the live sound state and the saved flag are checked each
// time.
TEST_F(SimStoreThemesTest, SettingsSwitchTheSoundAndOpenTheThreePages) {
    const auto a =
        Run("press OpenSettingPopUp\n"
            "wait 0.6\n"
            "press SettingPopUp/ChangeBGMSoundState\n"  // 2
            "wait 0.5\n"
            "press SettingPopUp/ChangeSFXSoundState\n"  // 4
            "wait 0.5\n"
            "press SettingPopUp/ChangeBGMSoundState\n"  // 6
            "wait 0.5\n"
            "press SettingPopUp/Rate\n"
            "wait 0.2\n"
            "press SettingPopUp/PrivacyPolicy\n"
            "wait 0.2\n"
            "press SettingPopUp/TermsOfService\n"
            "wait 0.2\n");  // 13
    ASSERT_EQ(a.size(), 14u) << last.out;
    EXPECT_FALSE(At(At(a[3], "sound"), "music").boolean);
    EXPECT_FALSE(Saved(a[3], "SoundBGMOn").boolean);
    EXPECT_FALSE(At(At(a[5], "sound"), "effects").boolean);
    EXPECT_FALSE(Saved(a[5], "SoundSFXOn").boolean);
    EXPECT_TRUE(At(At(a[7], "sound"), "music").boolean);
    EXPECT_TRUE(Saved(a[7], "SoundBGMOn").boolean);
    // The links add up over the run, so the last answer holds all three in the order of the
    // presses.
    EXPECT_EQ(Strings(a[13], "links"),
              (std::vector<std::string>{LinkStrings::AppRateLink, LinkStrings::PrivacyPolicyLink,
                                        LinkStrings::TermsOfServiceLink}));
    // Searching backwards from position 0 can only match at the very start, so this is a test for
    // the prefix.
    for (const std::string& link : Strings(a[13], "links")) EXPECT_EQ(link.rfind("https://", 0), 0u) << link;
}

// Starts in the game scene with music playing, switches it off at home and returns. "music" is the
// setting and "musicPlaying" is what sounds, so both are checked: a new scene could start its tune
// although the setting is off.
TEST_F(SimStoreThemesTest, MusicSwitchedOffInTheSettingsFallsSilentAndStaysOffInTheNextScene) {
    const auto a =
        Run("wait 2\n"
            "scene HomeScene\n"
            "press OpenSettingPopUp\n"
            "wait 0.6\n"
            "press SettingPopUp/ChangeBGMSoundState\n"
            "wait 0.3\n"  // 5
            "scene GameScene\n"
            "wait 1\n",  // 7
            "GameScene");
    ASSERT_EQ(a.size(), 8u) << last.out;
    EXPECT_TRUE(At(At(a[0], "sound"), "music").boolean);
    EXPECT_TRUE(At(At(a[0], "sound"), "musicPlaying").boolean);
    EXPECT_FALSE(At(At(a[5], "sound"), "music").boolean);
    EXPECT_FALSE(At(At(a[5], "sound"), "musicPlaying").boolean);
    // The effects have a switch of their own, which the music button must leave alone.
    EXPECT_TRUE(At(At(a[7], "sound"), "effects").boolean);
    EXPECT_FALSE(At(At(a[7], "sound"), "musicPlaying").boolean);
    EXPECT_FALSE(Saved(a[7], "SoundBGMOn").boolean);
}
