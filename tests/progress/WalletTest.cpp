#include "progress/Wallet.h"

#include <gtest/gtest.h>

#include <limits>

TEST(WalletTest, SpendingAndGrantingChangeOnlyTheirOwnCountAndStoreEachChange) {
    auto saved = SavedData::Default();
    int saves = 0;
    saved->SetSaveAction([&] { ++saves; });
    saved->SetHintTurns(1);
    saves = 0;

    EXPECT_TRUE(Wallet::Spend(*saved, Booster::Hint));
    EXPECT_EQ(saved->HintTurns(), 0);
    EXPECT_EQ(saves, 1);
    // None left: nothing changes and nothing is written.
    EXPECT_FALSE(Wallet::Has(*saved, Booster::Hint));
    EXPECT_FALSE(Wallet::Spend(*saved, Booster::Hint));
    EXPECT_EQ(saved->HintTurns(), 0);
    EXPECT_EQ(saves, 1);

    Wallet::Grant(*saved, Booster::Reload, 2);
    EXPECT_EQ(saved->ReloadTurns(), 8);
    EXPECT_EQ(saved->RewindTurns(), 6);
    EXPECT_EQ(Wallet::Count(*saved, Booster::Rewind), 6);
    EXPECT_EQ(saves, 2);
}

TEST(WalletTest, GoldIsPaidOnlyWhenItReachesAndNeverOverflows) {
    auto saved = SavedData::Default();
    Wallet::GrantGold(*saved, 250);
    EXPECT_FALSE(Wallet::PayGold(*saved, 300));
    EXPECT_EQ(saved->Gold(), 250);
    EXPECT_TRUE(Wallet::PayGold(*saved, 250));
    EXPECT_EQ(saved->Gold(), 0);

    saved->SetGold(std::numeric_limits<int32_t>::max() - 10);
    Wallet::GrantGold(*saved, 1000);
    EXPECT_EQ(saved->Gold(), std::numeric_limits<int32_t>::max());
    saved->SetRewindTurns(std::numeric_limits<int32_t>::max());
    Wallet::Grant(*saved, Booster::Rewind, 5);
    EXPECT_EQ(saved->RewindTurns(), std::numeric_limits<int32_t>::max());
}
