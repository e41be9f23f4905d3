// The booster table: every row wired to the things of its own booster, and the rules that read it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/rules/Booster.h"
#include "core/rules/FlowRules.h"
#include "core/rules/RewardRules.h"
#include "core/rules/StoreRules.h"

namespace {

// The expected names are spelled out here and not read from the table, so changing a string in a
// row fails until its case is changed too.
TEST(BoosterTableTest, EachRowIsItsBoostersWithTheNamesTheGameAndItsToolsUse) {
    struct Case {
        Booster booster;
        std::string_view recordField, button, lessonButton, use, success;
        FreeItemType freeItem;
        int lesson;
    };
    const Case cases[] = {
        {Booster::Rewind, "RewindTurns", "RewindATile", "TutorialRewindATile", "RewindATile",
         "RewindATileSucessfully", FreeItemType::RewindItem, 2},
        {Booster::Hint, "HintTurns", "UseAHint", "TutorialUseAHint", "UseAHint", "UseAHintSucessfully",
         FreeItemType::HintItem, 3},
        {Booster::Reload, "ReloadTurns", "ReloadLevel", "TutorialReloadLevel", "ReloadLevel",
         "ReloadLevelSucessfully", FreeItemType::ReloadItem, 4},
    };
    // Stops the test when the number of boosters and cases differ; without it a newly added
    // booster would go unchecked by the loop.
    ASSERT_EQ(std::size(cases), BoosterCount);
    for (const Case& c : cases) {
        const BoosterRow& row = BoosterRules::Row(c.booster);
        SCOPED_TRACE(std::string(EnumName(c.booster)));
        EXPECT_EQ(row.booster, c.booster) << "rows are in the enumeration's order";
        EXPECT_EQ(row.recordField, c.recordField);
        EXPECT_EQ(row.buttonName, c.button);
        EXPECT_EQ(row.lessonButtonName, c.lessonButton);
        EXPECT_EQ(row.useEvent, c.use);
        EXPECT_EQ(row.successEvent, c.success);
        EXPECT_EQ(row.freeItem, c.freeItem);
        EXPECT_EQ(row.lesson, c.lesson);
        // The lesson number can be had from the row or from TutorialTeaching, and both must agree.
        EXPECT_EQ(FlowRules::TutorialTeaching(c.booster), c.lesson);
    }
}

TEST(BoosterTableTest, NoTwoRowsShareWhatTellsBoostersApart) {
    // A set's insert reports in .second whether the value was new, so the second row to hold a
    // value is the one that fails, and the trace names its booster.
    std::set<std::string_view> fields, buttons, lessonButtons, uses, successes, pictures;
    std::set<FreeItemType> items;
    std::set<std::size_t> packs;
    std::set<int> lessons;
    for (const BoosterRow& row : BoosterTable) {
        SCOPED_TRACE(std::string(EnumName(row.booster)));
        EXPECT_TRUE(fields.insert(row.recordField).second);
        EXPECT_TRUE(buttons.insert(row.buttonName).second);
        EXPECT_TRUE(lessonButtons.insert(row.lessonButtonName).second);
        EXPECT_TRUE(uses.insert(row.useEvent).second);
        EXPECT_TRUE(successes.insert(row.successEvent).second);
        EXPECT_TRUE(pictures.insert(row.rewardPicture).second);
        EXPECT_TRUE(items.insert(row.freeItem).second);
        EXPECT_TRUE(packs.insert(row.storePack).second);
        // Zero is kept out of the uniqueness check, so several rows may hold it.
        if (row.lesson != 0) {
            EXPECT_TRUE(lessons.insert(row.lesson).second);
        }
        // BoosterOf(None) must give no booster, as the next test checks, so a row holding None
        // could not be found again from its free item.
        EXPECT_NE(row.freeItem, FreeItemType::None);
        EXPECT_FALSE(row.one.empty());
        EXPECT_FALSE(row.many.empty());
    }
}

TEST(BoosterTableTest, FreeItemsAndGiftKindsLeadBackToTheirBooster) {
    // Goes from each booster to its free item and back, and from its enumerator value to the
    // booster, so swapped entries show.
    for (Booster booster : BoosterRules::All) {
        EXPECT_EQ(BoosterRules::BoosterOf(BoosterRules::FreeItemOf(booster)), booster) << EnumName(booster);
        EXPECT_EQ(BoosterRules::BoosterOfKind(static_cast<int>(booster)), booster) << EnumName(booster);
    }
    struct Case {
        int kind;
        bool isBooster;
    };
    // The two edges of the valid range: with three boosters, kinds 0 and 2 name one, while -1 and
    // 3 must give an empty optional.
    for (const Case c : {Case{-1, false}, Case{0, true}, Case{static_cast<int>(BoosterCount) - 1, true},
                         Case{static_cast<int>(BoosterCount), false}})
        EXPECT_EQ(BoosterRules::BoosterOfKind(c.kind).has_value(), c.isBooster) << "kind " << c.kind;
    EXPECT_EQ(BoosterRules::BoosterOf(FreeItemType::None), std::nullopt);
    // A cast can produce a value that belongs to no booster; the lookup must answer nullopt for it
    // as it does for None.
    EXPECT_EQ(BoosterRules::BoosterOf(static_cast<FreeItemType>(99)), std::nullopt);
}

TEST(BoosterTableTest, EachBoostersStorePackIsOnTheFirstTabAndGrantsThatBoosterAlone) {
    const auto products = StoreRules::GoldProducts();
    for (const BoosterRow& row : BoosterTable) {
        SCOPED_TRACE(std::string(EnumName(row.booster)));
        // Both bounds are fatal checks because storePack indexes products right after them. The
        // first keeps the pack among the booster packs, the second keeps the index inside the
        // list.
        ASSERT_LT(row.storePack, StoreRules::BoosterPackCount);
        ASSERT_LT(row.storePack, products.size());
        const ProductInfo& pack = products[row.storePack].info;
        // Walks all boosters and not just the row's own, so a pack that grants a second booster as
        // well fails and the message names the extra one.
        for (Booster other : BoosterRules::All) {
            if (other == row.booster) {
                EXPECT_GT(pack.turns[other], 0);
            } else {
                EXPECT_EQ(pack.turns[other], 0) << "also grants " << EnumName(other);
            }
        }
        EXPECT_FALSE(pack.removeAds);
    }
}

TEST(BoosterTableTest, APurchaseAndAGiftReachEveryBoosterThroughItsOwnSlot) {
    // Distinct amounts per booster, so a grant that lands in another booster's slot shows.
    ProductInfo product;
    product.price = 10;
    RewardPack pack;
    Holdings expected{0, {}, false};
    for (Booster booster : BoosterRules::All) {
        // Enumerator values 0, 1 and 2 give amounts of 10, 20 and 30, and the gift holds one more
        // of each: 11, 21 and 31.
        const int32_t amount = 10 * (static_cast<int32_t>(booster) + 1);
        product.turns[booster] = amount;
        pack.turns[booster] = amount + 1;
        expected.turns[booster] = 1 + amount;
    }
    // Starts with exactly the price, 10, so the purchase must succeed at the limit and leave 0.
    // Holding 1 of each booster beforehand shows that turns are added and not overwritten: 1 + 10
    // gives 11.
    Holdings before{10, BoosterArray<int32_t>::Filled(1), false};
    EXPECT_EQ(StoreRules::Buy(before, product, 0), expected);
    for (Booster booster : BoosterRules::All)
        EXPECT_EQ(RewardRules::TurnsOf(pack, static_cast<int>(booster)), pack.turns[booster])
            << EnumName(booster);
    // The kind one past the last booster has no slot in the pack and must count as 0 turns.
    EXPECT_EQ(RewardRules::TurnsOf(pack, static_cast<int>(BoosterCount)), 0);
}

TEST(BoosterTableTest, ALessonLevelLocksOnlyTheBoostersNotTaughtYet) {
    // With no lesson done, each lesson level lets through exactly the boosters of earlier lessons.
    const TutorialFlags none{};
    // Index row stands for tutorial row + 1, so a booster is usable when its lesson comes before
    // that tutorial. At row 2, tutorial 3, the booster of lesson 2 is usable and those of lessons
    // 3 and 4 are locked.
    for (std::size_t row = 0; row < FlowRules::TutorialLevels.size(); ++row) {
        const FlowRules::TutorialLevel& level = FlowRules::TutorialLevels[row];
        const UsableBoosters usable = FlowRules::ForLevel(level.mapID, level.levelID, none).boosters;
        for (const BoosterRow& booster : BoosterTable)
            EXPECT_EQ(usable.Usable(booster.booster), booster.lesson <= static_cast<int>(row))
                << "tutorial " << row + 1 << ", " << EnumName(booster.booster);
    }
}

}  // namespace
