// The rewards' plain rules: gold by stars, the chest bar and what a paid chest leaves.
#include <gtest/gtest.h>

#include "core/rules/RewardRules.h"

TEST(RewardRulesTest, AWinPaysGoldByItsStars) {
    struct Case {
        int stars, min, max;
    };
    // Both ends of a range can be paid. Star counts outside 0 to 3 take the nearest row: -1 pays
    // as 0 and 7 as 3.
    for (const Case c :
         {Case{0, 0, 0}, Case{1, 1, 5}, Case{2, 6, 10}, Case{3, 11, 20}, Case{-1, 0, 0}, Case{7, 11, 20}}) {
        SCOPED_TRACE(c.stars);
        const auto range = RewardRules::VictoryGold(c.stars);
        EXPECT_EQ(range.min, c.min);
        EXPECT_EQ(range.maxInclusive, c.max);
    }
}

TEST(RewardRulesTest, TheChestBarFillsToItsThresholdAndOpensOnceFull) {
    struct Case {
        int gathered, threshold;
        float fill;
        const char* label;
        bool opens;
        int left;
    };
    // Fill and label stop at the threshold while the surplus is kept: 12 of 10 shows "10/10" and
    // leaves 2. One chest takes one threshold, so 22 leaves 12, enough for another. A threshold of
    // 0 counts as 1, hence "1/1".
    for (const Case c : {Case{0, 10, 0, "0/10", false, 0}, Case{7, 10, 0.7f, "7/10", false, 0},
                         Case{9, 10, 0.9f, "9/10", false, 0}, Case{10, 10, 1, "10/10", true, 0},
                         Case{12, 10, 1, "10/10", true, 2}, Case{22, 10, 1, "10/10", true, 12},
                         // A damaged record or setting never divides by zero nor opens a chest for nothing.
                         Case{-3, 10, 0, "0/10", false, 0}, Case{1, 0, 1, "1/1", true, 0},
                         // The fullest counter opens the chest and pays it without overflow.
                         Case{2147483647, 10, 1, "10/10", true, 2147483637}}) {
        SCOPED_TRACE(std::to_string(c.gathered) + " of " + std::to_string(c.threshold));
        const auto p = RewardRules::ChestProgressFor(c.gathered, c.threshold);
        EXPECT_FLOAT_EQ(p.fill, c.fill);
        EXPECT_EQ(p.label, c.label);
        EXPECT_EQ(p.opens, c.opens);
        // What is left matters only when a chest opens.
        if (c.opens) {
            EXPECT_EQ(RewardRules::StarsAfterChest(c.gathered, c.threshold), c.left);
        }
    }
    // The lowest int, written as a difference because 2147483648 does not fit an int. Taking 10
    // from it would overflow, so the result has to be held at 0.
    EXPECT_EQ(RewardRules::StarsAfterChest(-2147483647 - 1, 10), 0) << "a damaged record below 0";
}

TEST(RewardRulesTest, APackGivesTheTurnsOfTheDrawnKindAndDrawsGoldOnlyFromARange) {
    const RewardPack pack{20, 41, {{1, 2, 3}}};
    EXPECT_EQ(RewardRules::TurnsOf(pack, 0), 1);
    EXPECT_EQ(RewardRules::TurnsOf(pack, 1), 2);
    // Index 2 is the last kind; 3 is past the end and gives no turns.
    EXPECT_EQ(RewardRules::TurnsOf(pack, 2), 3);
    EXPECT_EQ(RewardRules::TurnsOf(pack, 3), 0);
    EXPECT_TRUE(RewardRules::DrawsGold(pack));
    // Equal or reversed bounds leave nothing to draw.
    EXPECT_FALSE(RewardRules::DrawsGold(RewardPack{25, 25, {{0, 0, 0}}}));
    EXPECT_FALSE(RewardRules::DrawsGold(RewardPack{30, 10, {{0, 0, 0}}}));
}
