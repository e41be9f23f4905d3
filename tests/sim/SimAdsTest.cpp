/*
 * Plays scripts of commands through brindlemoor-sim and checks what it reports about
 * advertisements: which is showing, the counters, the events and the pop-ups a tap opens. Each
 * script is written out in full and run once by Session, which keeps the parsed answers; the
 * checks come after the run has ended. They pick answers by position, so a line added to a script
 * moves the index of those after it. Modes and flags set by one line stay in force for later ones,
 * so an expectation may rest on a command far above it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "platform/io/Json.h"
#include "support/TempFolder.h"
#include "support/ToolRun.h"

namespace {

// A missing key gives a shared empty value instead of a null, so lookups can be nested without a
// test between them. The result is a reference, not a copy: the parsed answer has to outlive it.
const JsonValue& At(const JsonValue& v, std::string_view key) {
    static const JsonValue none;
    const JsonValue* found = v.Find(key);
    return found ? *found : none;
}

// The simulator over the shipped levels, one answer per command line, each with its command.
struct Session {
    // The two lists run in parallel: answers[n] replies to commands[n]. That holds while each
    // script line gets exactly one line of output.
    std::vector<std::string> commands;
    std::vector<JsonValue> answers;

    // Scripts here must have no comment or empty lines. The tool gives no answer to those, but
    // this splitting would count them as commands and the pairing would be off from there on.
    explicit Session(const std::string& script) {
        std::istringstream in(script);
        for (std::string line; std::getline(in, line);) commands.push_back(line);
        // A new folder for each Session, so no saved record passes from one to the next. It can be
        // local because the run is over before the constructor returns.
        TempFolder data;
        const ToolRun run = RunTool("brindlemoor-sim", {"--data", data.Path().string()}, script);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);) {
            std::string error;
            auto v = ParseJson(line, &error);
            EXPECT_TRUE(v.has_value()) << line;
            // A line that does not parse is left out, which shifts the later answers down by one;
            // the size check below then fails too.
            if (v) answers.push_back(*v);
        }
        EXPECT_EQ(answers.size(), commands.size());
    }
    // The answer to the n-th line (from 0) with that command, for readable failures.
    const JsonValue& Answer(std::size_t n, const std::string& command) const {
        // This check records a failure but does not stop. With n too large, at() throws and ends
        // the test instead of reading past the end.
        EXPECT_LT(n, answers.size());
        EXPECT_EQ(commands.at(n), command);
        return answers.at(n);
    }
    static const JsonValue& Ads(const JsonValue& state) { return At(state, "ads"); }
    static std::string Text(const JsonValue& state, std::string_view key) { return At(Ads(state), key).text; }
    // Reads the integer member, so it is meant for whole counts such as rewardedShown, not for
    // values with a fraction.
    static double Number(const JsonValue& state, std::string_view key) {
        return static_cast<double>(At(Ads(state), key).integer);
    }
    // An answer lists the events raised since the answer before it. An event that comes during a
    // wait must therefore be looked for in that wait's answer, not in the one to the command that
    // caused it.
    static bool Raised(const JsonValue& state, const std::string& event) {
        for (const auto& e : At(state, "events").items)
            if (e.text == event) return true;
        return false;
    }
};

}  // namespace

TEST(SimAdsTest, TheNetworkGoesAndComesBackAndEveryAdvertisementModeBehavesAsNamed) {
    const Session s(
        "state\n"                   // 0
        "net off\n"                 // 1
        "wait 2\n"                  // 2
        "net on\n"                  // 3
        "wait 1\n"                  // 4
        "net maybe\n"               // 5
        "wait 1\n"                  // 6
        "set CurrentLevelID 9\n"    // 7
        "advertise interstitial\n"  // 8
        "wait 1\n"                  // 9
        "wait 2.5\n"                // 10
        "ad close\n"                // 11
        "wait 1\n"                  // 12
        "advertise rewarded\n"      // 13
        "wait 1.5\n"                // 14
        "ad manual\n"               // 15
        "wait 1\n"                  // 16
        "advertise rewarded\n"      // 17
        "wait 5\n"                  // 18
        "press CloseAd\n"           // 19
        "wait 0.5\n"                // 20
        "advertise banner\n"        // 21
        "wait 1\n"                  // 22
        "advertise nobanner\n"      // 23
        "ad fail-load\n"            // 24
        "advertise native\n"        // 25
        "wait 1\n"                  // 26
        "ad earn\n"                 // 27
        "advertise native\n"        // 28
        "wait 1\n"                  // 29
        "ad fail-show\n"            // 30
        "wait 1\n"                  // 31
        "advertise rewarded\n"      // 32
        "wait 1\n"                  // 33
        "ad sometimes\n");          // 34
    using S = Session;
    const JsonValue& first = s.Answer(0, "state");
    EXPECT_TRUE(At(S::Ads(first), "connected").boolean);
    // The count rises with each return of the connection: 1 at the start, then 2 at index 4, after
    // net off and net on.
    EXPECT_EQ(S::Number(first, "initialized"), 1);
    EXPECT_TRUE(S::Raised(first, "HasWifiTurnedOn"));
    // The game screen asks for its banner as it starts.
    EXPECT_EQ(S::Text(first, "banner"), "loading");
    EXPECT_EQ(S::Text(first, "showing"), "none");

    EXPECT_FALSE(At(S::Ads(s.Answer(2, "wait 2")), "connected").boolean);
    const JsonValue& back = s.Answer(4, "wait 1");
    EXPECT_TRUE(At(S::Ads(back), "connected").boolean);
    EXPECT_EQ(S::Number(back, "initialized"), 2);
    EXPECT_TRUE(S::Raised(back, "HasWifiTurnedOn"));
    // A word the command does not know is answered with an error, and the lines after it still
    // run.
    EXPECT_NE(At(s.Answer(5, "net maybe"), "error").text, "");

    EXPECT_EQ(S::Text(s.Answer(9, "wait 1"), "showing"), "interstitial");
    EXPECT_EQ(S::Number(s.Answer(9, "wait 1"), "interstitialsShown"), 1);
    // No command closes this one: it is up after 1 second and has gone by itself 2.5 seconds
    // later.
    EXPECT_EQ(S::Text(s.Answer(10, "wait 2.5"), "showing"), "none");

    // Closed after a second, before its reward.
    const JsonValue& closed = s.Answer(14, "wait 1.5");
    EXPECT_EQ(S::Number(closed, "rewardedShown"), 1);
    EXPECT_EQ(S::Number(closed, "rewardedEarned"), 0);
    EXPECT_EQ(S::Text(closed, "showing"), "none");

    // Manual: the reward comes, then the advertisement waits for the player.
    const JsonValue& waiting = s.Answer(18, "wait 5");
    EXPECT_EQ(S::Text(waiting, "showing"), "rewarded");
    EXPECT_EQ(S::Number(waiting, "rewardedEarned"), 1);
    // An empty error means the press found its button. The half second that follows lets the close
    // take effect before the state is read.
    EXPECT_EQ(At(s.Answer(19, "press CloseAd"), "error").text, "");
    EXPECT_EQ(S::Text(s.Answer(20, "wait 0.5"), "showing"), "none");

    // The request's own answer already says loading, and the banner is up a second later. Taking
    // it away shows in the answer to nobanner itself, with no wait.
    EXPECT_EQ(S::Text(s.Answer(21, "advertise banner"), "banner"), "loading");
    EXPECT_EQ(S::Text(s.Answer(22, "wait 1"), "banner"), "shown");
    EXPECT_EQ(S::Text(s.Answer(23, "advertise nobanner"), "banner"), "none");

    EXPECT_TRUE(S::Raised(s.Answer(26, "wait 1"), "NativeAdFailedToLoad"));
    const JsonValue& native = s.Answer(29, "wait 1");
    EXPECT_TRUE(S::Raised(native, "NativeAdLoaded"));
    // Both requests count, the one refused under fail-load and the one under earn, but just the
    // second was shown: 2 requests, 1 shown.
    EXPECT_EQ(S::Number(native, "nativeRequests"), 2);
    EXPECT_EQ(S::Number(native, "nativeShown"), 1);

    // A show that fails ends at once and counts nothing.
    const JsonValue& failed = s.Answer(33, "wait 1");
    EXPECT_EQ(S::Text(failed, "showing"), "none");
    // The shows at 13 and 17 make 2. The one at 32, under fail-show, would have made it 3.
    EXPECT_EQ(S::Number(failed, "rewardedShown"), 2);
    EXPECT_NE(At(s.Answer(34, "ad sometimes"), "error").text, "");
}

TEST(SimAdsTest, ATapOnOneOfOurAdvertisementsOpensWhatItOffersOnce) {
    // The four flags keep the lessons from holding the screen. Index 27 clears the first again to
    // check the opposite case.
    const Session s(
        "set HasCompletedTutorial1 true\n"   // 0
        "set HasCompletedTutorial2 true\n"   // 1
        "set HasCompletedTutorial3 true\n"   // 2
        "set HasCompletedTutorial4 true\n"   // 3
        "play 1 9\n"                         // 4
        "wait 3\n"                           // 5
        "raise OpenAdvertisedPlace 1\n"      // 6 skins
        "raise OpenAdvertisedPlace 1\n"      // 7 again: already open
        "raise OpenAdvertisedPlace 2\n"      // 8 store, above it
        "raise OpenAdvertisedPlace 0\n"      // 9 maps: the game screen has none
        "press AdBanner\n"                   // 10
        "ad manual\n"                        // 11
        "advertise rewarded\n"               // 12
        "wait 1\n"                           // 13
        "press AdRewarded\n"                 // 14 before the reward: nothing
        "wait 5\n"                           // 15
        "press AdRewarded\n"                 // 16 earned: closes, opens the offer
        "wait 0.5\n"                         // 17
        "advertise interstitial\n"           // 18
        "wait 1\n"                           // 19
        "advertise banner\n"                 // 20 a banner that arrives under a card
        "wait 1\n"                           // 21
        "press AdInterstitial\n"             // 22
        "wait 0.5\n"                         // 23
        "scene HomeScene\n"                  // 24
        "wait 1\n"                           // 25
        "raise OpenAdvertisedPlace 0\n"      // 26 maps, at home
        "set HasCompletedTutorial1 false\n"  // 27 a lesson holds the screen
        "play 1 1\n"                         // 28
        "wait 3\n"                           // 29
        "raise OpenAdvertisedPlace 2\n");    // 30
    // Gives the names in the order reported, lowest first, so comparing whole lists also checks
    // which pop-up is on top.
    const auto popups = [](const JsonValue& state) {
        std::vector<std::string> names;
        for (const auto& p : At(state, "popups").items) names.push_back(p.text);
        return names;
    };
    using V = std::vector<std::string>;
    using S = Session;
    EXPECT_EQ(popups(s.Answer(6, "raise OpenAdvertisedPlace 1")), V{"ThemePopUp"});
    EXPECT_EQ(popups(s.Answer(7, "raise OpenAdvertisedPlace 1")), V{"ThemePopUp"});
    // The outer parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(popups(s.Answer(8, "raise OpenAdvertisedPlace 2")), (V{"ThemePopUp", "StorePopUp"}));
    EXPECT_EQ(popups(s.Answer(9, "raise OpenAdvertisedPlace 0")), (V{"ThemePopUp", "StorePopUp"}));

    // The event is checked here, not the pop-ups, because both ThemePopUp and StorePopUp are
    // already open from the lines before.
    const JsonValue& banner = s.Answer(10, "press AdBanner");
    EXPECT_EQ(At(banner, "error").text, "");
    EXPECT_TRUE(S::Raised(banner, "OpenAdvertisedPlace"));

    // One second in, nothing is earned yet, so the tap neither closes the advertisement nor raises
    // the event. The same press after 5 more seconds does both.
    const JsonValue& early = s.Answer(14, "press AdRewarded");
    EXPECT_EQ(S::Text(early, "showing"), "rewarded");
    EXPECT_FALSE(S::Raised(early, "OpenAdvertisedPlace"));
    EXPECT_TRUE(S::Raised(s.Answer(16, "press AdRewarded"), "OpenAdvertisedPlace"));
    const JsonValue& after = s.Answer(17, "wait 0.5");
    EXPECT_EQ(S::Text(after, "showing"), "none");
    EXPECT_EQ(S::Number(after, "rewardedEarned"), 1) << "the reward stays the player's";

    // The banner that came while the card was up is under it: the tap reaches the card.
    const JsonValue& both = s.Answer(21, "wait 1");
    // The manual mode set at 11 is still in force here, and the interstitial asked for at 18 is
    // still up when the banner arrives.
    EXPECT_EQ(S::Text(both, "banner"), "shown");
    EXPECT_EQ(S::Text(both, "showing"), "interstitial");
    const JsonValue& card = s.Answer(22, "press AdInterstitial");
    EXPECT_EQ(At(card, "error").text, "");
    EXPECT_TRUE(S::Raised(card, "OpenAdvertisedPlace"));
    EXPECT_EQ(S::Text(s.Answer(23, "wait 0.5"), "showing"), "none");

    // The same place 0 opened nothing at index 9, on the game screen; in HomeScene it opens the
    // maps.
    EXPECT_EQ(popups(s.Answer(26, "raise OpenAdvertisedPlace 0")), V{"MapPopUp"});
    EXPECT_EQ(popups(s.Answer(30, "raise OpenAdvertisedPlace 2")), V{}) << "the lesson goes on undisturbed";

    // The native advertisement of the victory pop-up: its call to action opens the offer above it.
    const Session won(
        "set HasCompletedTutorial1 true\n"  // 0
        "play 1 9\n"                        // 1
        "wait 3\n"                          // 2
        "raise WinLevel 3\n"                // 3
        "wait 2\n"                          // 4
        "press CallToAction\n"              // 5
        "wait 0.5\n");                      // 6
    EXPECT_TRUE(S::Raised(won.Answer(4, "wait 2"), "NativeAdLoaded"));
    const JsonValue& offered = won.Answer(6, "wait 0.5");
    EXPECT_TRUE(S::Raised(offered, "OpenAdvertisedPlace"));
    const V open = popups(offered);
    // Fatal, because open[0] is read next. The name of the second pop-up is left unchecked, as the
    // offer served may vary.
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0], "VictoryPopUp");
}

TEST(SimAdsTest, TheGameScreenServesOnlyWhatItCanOpenAndAStoreFromAnAdvertisementOffersNoBooster) {
    std::string script =
        "set HasCompletedTutorial1 true\n"
        "set HasCompletedTutorial2 true\n"
        "set HasCompletedTutorial3 true\n"
        "set HasCompletedTutorial4 true\n"
        "play 1 9\n"
        "wait 3\n";
    // Every creative comes round in three banners.
    for (int i = 0; i < 3; ++i)
        script += "advertise banner\nwait 1\npress AdBanner\nwait 0.5\npress Close\nwait 2\n";
    const Session s(script);
    for (int i = 0; i < 3; ++i) {
        // Six lines of setup, then six a round. For i = 1 the round starts at 12: its tap is read
        // at 15, after wait 0.5, and its closing at 17, after wait 2.
        const std::size_t at = 6 + 6 * static_cast<std::size_t>(i);
        const JsonValue& tapped = s.Answer(at + 3, "wait 0.5");
        // An offer of maps would fail here with an empty list, since the game screen cannot open
        // it. The check is fatal because items[0] is read next.
        ASSERT_EQ(At(tapped, "popups").items.size(), 1u) << "banner " << i << " opened nothing";
        const std::string opened = At(tapped, "popups").items[0].text;
        EXPECT_TRUE(opened == "ThemePopUp" || opened == "StorePopUp") << opened;
        // Closed again, nothing follows: a store opened for no booster has none to offer.
        EXPECT_TRUE(At(s.Answer(at + 5, "wait 2"), "popups").items.empty()) << "after the " << opened;
    }
}
