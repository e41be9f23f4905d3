/*
 * Checks which boosters a level lets the player use, given its map, its level and which of
 * tutorials 2 to 4 are done, by comparing GetUsableBoosters with expected answers.
 */
#include <gtest/gtest.h>

#include "core/rules/FlowRules.h"

namespace {

TEST(BoosterRulesTest, LessonLevelsUnlockOneBoosterEachOnceTaught) {
    struct Case {
        int mapID, levelID;
        bool tutorial2, tutorial3, tutorial4;
        UsableBoosters expected;
    };
    // On 1-3 the first booster is usable even with tutorial2 unset, and tutorial3 decides the
    // second. On 1-1 set flags unlock nothing, while 1-5 expects all three with no flag set.
    const Case cases[] = {
        {1, 1, true, true, true, {{{false, false, false}}}},
        {1, 2, false, false, false, {{{false, false, false}}}},
        {1, 2, true, true, true, {{{true, false, false}}}},
        {1, 3, true, false, false, {{{true, false, false}}}},
        {1, 3, false, true, false, {{{true, true, false}}}},
        {1, 4, false, false, false, {{{true, true, false}}}},
        {1, 4, false, false, true, {{{true, true, true}}}},
        {1, 5, false, false, false, {{{true, true, true}}}},
        {2, 1, false, false, false, {{{true, true, true}}}},
        {2, 4, false, false, false, {{{true, true, true}}}},
        {6, 30, true, true, true, {{{true, true, true}}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoosterRules::GetUsableBoosters(c.mapID, c.levelID, c.tutorial2, c.tutorial3, c.tutorial4),
                  c.expected)
            << c.mapID << "-" << c.levelID << " lessons " << c.tutorial2 << c.tutorial3 << c.tutorial4;
}

}  // namespace
