/*
 * Tests which tutorial a level runs, which board variant it uses and which boosters it allows,
 * given the tutorials already done. Most checks go through ForLevel, with flags built by Done or
 * set by hand. CanShowTutorial, FinishedAllTutorials and TutorialTeaching are held to the same
 * numbering, where tutorials count from 1 and 0 means none.
 */
#include "core/rules/FlowRules.h"

#include <gtest/gtest.h>

namespace {

UsableBoosters Boosters(bool rewind, bool hint, bool reload) {
    return UsableBoosters{{{rewind, hint, reload}}};
}

TutorialFlags Done(int upTo) {
    TutorialFlags flags;
    // Tutorial n is stored at index n - 1, so Done(2) marks tutorials 1 and 2. upTo must not
    // exceed the number of flags.
    for (int i = 0; i < upTo; ++i) flags.completed[static_cast<std::size_t>(i)] = true;
    return flags;
}

}  // namespace

TEST(FlowRulesTest, EachTutorialLevelRunsItsLessonUntilDoneWithTheBoostersTaughtSoFar) {
    struct Case {
        int map, level, done;
        int tutorial;
        TutorialType variant;
        UsableBoosters boosters;
    };
    // Finishing a lesson on its own level unlocks its booster there: 1-2 with one done runs
    // tutorial 2 with rewind locked, and with two done runs none with rewind usable.
    const Case cases[] = {
        {1, 1, 0, 1, TutorialType::Special, Boosters(false, false, false)},
        {1, 1, 1, 0, TutorialType::None, Boosters(false, false, false)},
        {1, 2, 1, 2, TutorialType::Normal, Boosters(false, false, false)},
        {1, 2, 2, 0, TutorialType::None, Boosters(true, false, false)},
        {1, 3, 2, 3, TutorialType::Normal, Boosters(true, false, false)},
        {1, 3, 3, 0, TutorialType::None, Boosters(true, true, false)},
        {1, 4, 3, 4, TutorialType::Normal, Boosters(true, true, false)},
        {1, 4, 4, 0, TutorialType::None, Boosters(true, true, true)},
        // A tutorial skipped on its own level does not follow the player elsewhere.
        {1, 5, 0, 0, TutorialType::None, Boosters(true, true, true)},
        {2, 1, 0, 0, TutorialType::None, Boosters(true, true, true)},
        {2, 3, 4, 0, TutorialType::None, Boosters(true, true, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.map << "-" << c.level << " with " << c.done << " done");
        const LevelFlow flow = FlowRules::ForLevel(c.map, c.level, Done(c.done));
        EXPECT_EQ(flow.tutorial, c.tutorial);
        EXPECT_EQ(flow.boardVariant, c.variant);
        EXPECT_EQ(flow.boosters, c.boosters);
        // Exactly the tutorial that ForLevel chose may be shown; where it chose 0, every t must be
        // refused.
        for (int t = 1; t <= FlowRules::TutorialCount; ++t)
            EXPECT_EQ(FlowRules::CanShowTutorial(t, c.map, c.level, Done(c.done)), t == c.tutorial);
    }
}

TEST(FlowRulesTest, FlagsAreIndependentOfOrder) {
    // Tutorial 3 done before 2 (say, a level chosen on the map): level 2 still teaches rewind.
    TutorialFlags flags;
    // Index 2 is tutorial 3.
    flags.completed[2] = true;
    EXPECT_EQ(FlowRules::ForLevel(1, 2, flags).tutorial, 2);
    EXPECT_EQ(FlowRules::ForLevel(1, 3, flags).tutorial, 0);
    EXPECT_FALSE(FlowRules::FinishedAllTutorials(flags));
    EXPECT_TRUE(FlowRules::FinishedAllTutorials(Done(4)));
}

TEST(FlowRulesTest, EveryBoosterIsTaughtByExactlyOneLaterTutorial) {
    // Tutorial 1 is absent here because it unlocks no booster.
    EXPECT_EQ(FlowRules::TutorialTeaching(Booster::Rewind), 2);
    EXPECT_EQ(FlowRules::TutorialTeaching(Booster::Hint), 3);
    EXPECT_EQ(FlowRules::TutorialTeaching(Booster::Reload), 4);
}
