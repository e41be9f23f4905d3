/*
 * Checks that the wallet spends, grants and pays on a SavedData record within the bounds of zero
 * and the int32 maximum, with changes saved through the record's own save action. The booster
 * table ties each Booster to a record field by name, and the tests follow that name into the XML
 * and back. Counts start from Default(), which holds 6 rewind and 6 reload turns and no gold.
 */
#include "progress/Wallet.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "progress/XMLHelper.h"

TEST(WalletTest, SpendingAndGrantingChangeOnlyTheirOwnCountAndStoreEachChange) {
    auto saved = SavedData::Default();
    int saves = 0;
    saved->SetSaveAction([&] { ++saves; });
    saved->SetHintTurns(1);
    // Setting the hint count above was itself a save, so the counter starts again here.
    saves = 0;

    EXPECT_TRUE(Wallet::Spend(*saved, Booster::Hint));
    EXPECT_EQ(saved->HintTurns(), 0);
    EXPECT_EQ(saves, 1);
    // None left: nothing changes and nothing is written.
    EXPECT_FALSE(Wallet::Has(*saved, Booster::Hint));
    EXPECT_FALSE(Wallet::Spend(*saved, Booster::Hint));
    EXPECT_EQ(saved->HintTurns(), 0);
    EXPECT_EQ(saves, 1);

    // 6 + 2 gives the 8 reload turns below; the 6 rewind turns show that the grant did not reach
    // them.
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
    // The exact price is enough: 250 pays 250 and leaves 0, while 300 was refused without taking
    // anything.
    EXPECT_TRUE(Wallet::PayGold(*saved, 250));
    EXPECT_EQ(saved->Gold(), 0);

    saved->SetGold(std::numeric_limits<int32_t>::max() - 10);
    // Only 10 fit below the maximum, so the other 990 are dropped instead of wrapping to a
    // negative amount.
    Wallet::GrantGold(*saved, 1000);
    EXPECT_EQ(saved->Gold(), std::numeric_limits<int32_t>::max());
    saved->SetRewindTurns(std::numeric_limits<int32_t>::max());
    Wallet::Grant(*saved, Booster::Rewind, 5);
    EXPECT_EQ(saved->RewindTurns(), std::numeric_limits<int32_t>::max());
}

TEST(WalletTest, EachBoosterRowNamesAWholeNumberFieldOfTheRecord) {
    for (const BoosterRow& row : BoosterTable) {
        const auto field = Wallet::CountField(row.recordField);
        // Must stop the test here, since the next line reads the optional.
        ASSERT_TRUE(field.has_value()) << row.recordField << " is no count field of the record";
        EXPECT_EQ(field->name, row.recordField);
    }
    // A flag is no count, and a name the record does not hold finds nothing.
    EXPECT_FALSE(Wallet::CountField("HasSkippedAds").has_value());
    // Field names match by exact case.
    EXPECT_FALSE(Wallet::CountField("rewindturns").has_value());
    EXPECT_FALSE(Wallet::CountField("").has_value());
}

TEST(WalletTest, HoldingsGoThroughTheStoredFormUnderEachBoostersOwnElement) {
    // Distinct counts, so a booster read from another's element shows.
    auto saved = SavedData::Default();
    BoosterArray<int32_t> counts;
    for (Booster booster : BoosterRules::All) {
        counts[booster] = 100 + 11 * static_cast<int32_t>(booster);
        Wallet::SetCount(*saved, booster, counts[booster]);
    }
    EXPECT_EQ(Wallet::Counts(*saved), counts);
    const std::string xml = XMLHelper::Serialize(*saved);
    for (const BoosterRow& row : BoosterTable) {
        // Appended piece by piece: GCC 12's Release build mistakes "<" + ... for overlapping copies.
        std::string element("<");
        element.append(row.recordField).append(">").append(std::to_string(counts[row.booster]));
        element.append("</").append(row.recordField).append(">");
        // Searching for the whole element, with both tags, keeps a count from matching as part of
        // a longer number.
        EXPECT_NE(xml.find(element), std::string::npos) << element << " in\n" << xml;
    }
    auto read = XMLHelper::Deserialize<SavedData>(xml);
    ASSERT_TRUE(read) << read.ErrorMessage();
    EXPECT_EQ(Wallet::Counts(*read.Value()), counts);
}

TEST(WalletTest, GrantingAllAddsEachAmountToItsOwnBoosterWithinTheBounds) {
    constexpr int32_t Max = std::numeric_limits<int32_t>::max();
    struct Case {
        BoosterArray<int32_t> before, amounts, after;
    };
    // In the second case Max + 1 stays Max, and 5 - 9 would be -4 but stops at 0. A negative
    // amount thus takes away.
    const Case cases[] = {
        {{{1, 2, 3}}, {{10, 20, 30}}, {{11, 22, 33}}},
        {{{Max, 0, 5}}, {{1, 0, -9}}, {{Max, 0, 0}}},
    };
    for (const Case& c : cases) {
        auto saved = SavedData::Default();
        for (Booster booster : BoosterRules::All) Wallet::SetCount(*saved, booster, c.before[booster]);
        Wallet::GrantAll(*saved, c.amounts);
        EXPECT_EQ(Wallet::Counts(*saved), c.after);
    }
}
