/*
 * Tests how often each moment in the game asks for an interstitial. Count is called once per
 * press, returns true when the moment's beat is reached and then starts that moment again from
 * zero. The counts live in the InterstitialPacing object, so a fresh one means no presses yet.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/rules/InterstitialPacing.h"

namespace {

// Which of the first presses ask for an interstitial, as a string of '.' and 'A'.
std::string Asks(InterstitialPacing& pacing, InterstitialMoment moment, int presses) {
    // The pacing is taken by reference, so its counts carry on after the call and the caller can
    // inspect them.
    std::string out;
    for (int i = 0; i < presses; ++i) out += pacing.Count(moment) ? 'A' : '.';
    return out;
}

TEST(InterstitialPacingTest, EveryMomentAsksOnItsOwnBeat) {
    struct Case {
        InterstitialMoment moment;
        std::string asks;
    };
    const Case cases[] = {
        {InterstitialMoment::PauseClosed, ".A.A.A"},
        {InterstitialMoment::GameOverRestarted, ".A.A.A"},
        {InterstitialMoment::NextLevelChosen, ".A.A.A"},
        {InterstitialMoment::PlayPressed, "..A..A"},
    };
    ASSERT_EQ(std::size(cases), InterstitialPaces.size());
    for (const Case& c : cases) {
        InterstitialPacing pacing;
        // Six presses divide evenly by beats of both 2 and 3, so each case ends on an ask and its
        // count must be back at 0.
        EXPECT_EQ(Asks(pacing, c.moment, 6), c.asks) << EnumName(c.moment);
        EXPECT_EQ(pacing.counts[c.moment], 0) << "the count starts again after each ask";
    }
}

TEST(InterstitialPacingTest, EachMomentKeepsItsOwnCount) {
    // A pause close between two restarts neither brings the restart's interstitial early nor resets it.
    InterstitialPacing pacing;
    EXPECT_FALSE(pacing.Count(InterstitialMoment::GameOverRestarted));
    EXPECT_FALSE(pacing.Count(InterstitialMoment::PauseClosed));
    EXPECT_FALSE(pacing.Count(InterstitialMoment::PlayPressed));
    EXPECT_FALSE(pacing.Count(InterstitialMoment::PlayPressed));
    EXPECT_TRUE(pacing.Count(InterstitialMoment::GameOverRestarted));
    EXPECT_TRUE(pacing.Count(InterstitialMoment::PauseClosed));
    EXPECT_EQ(pacing.counts[InterstitialMoment::PlayPressed], 2);
    EXPECT_TRUE(pacing.Count(InterstitialMoment::PlayPressed));
    // Every moment used has just asked, so all counts are zero again and equal a new object.
    EXPECT_EQ(pacing, InterstitialPacing{});
}

TEST(InterstitialPacingTest, TheTableHoldsOneRowPerMomentInItsOrder) {
    for (std::size_t i = 0; i < InterstitialPaces.size(); ++i) {
        // Row i must hold the moment whose value is i, so a moment's value also finds its row.
        EXPECT_EQ(static_cast<std::size_t>(InterstitialPaces[i].moment), i);
        EXPECT_GE(InterstitialPaces[i].every, 1);
    }
}

}  // namespace
