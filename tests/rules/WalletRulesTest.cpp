/*
 * Pins the arithmetic on a single count: spending yields the new count, or nullopt when too little
 * is held, and a grant stays between 0 and the largest int32_t.
 */
#include "core/rules/WalletRules.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
constexpr int32_t Max = std::numeric_limits<int32_t>::max();
constexpr int32_t Min = std::numeric_limits<int32_t>::min();
}  // namespace

TEST(WalletRulesTest, SpendingNeverGoesBelowZero) {
    EXPECT_EQ(WalletRules::SpendOne(6), 5);
    EXPECT_EQ(WalletRules::SpendOne(1), 0);
    EXPECT_EQ(WalletRules::SpendOne(0), std::nullopt);
    EXPECT_EQ(WalletRules::SpendOne(-1), std::nullopt);
    EXPECT_EQ(WalletRules::SpendOne(Min), std::nullopt);

    EXPECT_EQ(WalletRules::Pay(300, 300), 0);
    EXPECT_EQ(WalletRules::Pay(300, 299), 1);
    EXPECT_EQ(WalletRules::Pay(299, 300), std::nullopt);
    EXPECT_EQ(WalletRules::Pay(Max, Max), 0);
    // A negative price is no way to earn.
    EXPECT_EQ(WalletRules::Pay(5, -10), 5);
    EXPECT_EQ(WalletRules::Pay(5, Min), 5);
}

TEST(WalletRulesTest, GrantsStayWithinZeroAndTheLargestCount) {
    struct Case {
        int32_t count, amount, expected;
    };
    // A count below 0 is treated as 0 before the amount is added, so -3 and 2 give 2, and Min and
    // Max give Max. The sum is then clamped: 10 - 40 gives 0.
    const Case cases[] = {
        {0, 3, 3},           {6, 1, 7},       {Max - 1, 1, Max}, {Max, 1, Max}, {Max, Max, Max},
        {Max - 5, 100, Max}, {10, -4, 6},     {10, -40, 0},      {0, Min, 0},   {Max, Min, 0},
        {-3, 2, 2},          {Min, Max, Max}, {Min, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WalletRules::Grant(c.count, c.amount), c.expected) << c.count << " + " << c.amount;
}
