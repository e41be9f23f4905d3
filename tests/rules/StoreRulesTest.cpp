/*
 * Checks the purchase arithmetic and the list of products on offer. One test buys made-up products
 * against given holdings and compares gold, turns and the remove-ads flag, or expects an empty
 * result when the purchase must be refused. Another pins how a float price turns into the whole
 * gold taken. The last walks the real product list and holds it to the rules for prices, bonus
 * gold, contents and order.
 */
#include "core/rules/StoreRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace {
// The cap for gold and turns in the cases below: a sum beyond it has to stop here instead of
// wrapping round to a negative count.
constexpr int32_t Max = std::numeric_limits<int32_t>::max();

// Everything but the price defaults to nothing, so a case spells out only what it is about. The
// gold range stays unset, because Buy is handed the drawn gold as an argument.
ProductInfo Product(float price, int32_t rewind = 0, int32_t hint = 0, int32_t reload = 0,
                    bool removeAds = false) {
    ProductInfo p;
    p.price = price;
    p.turns = {{rewind, hint, reload}};
    p.removeAds = removeAds;
    return p;
}
}  // namespace

TEST(StoreRulesTest, PurchasesTakeTheWholePriceAndGrantTheContents) {
    struct Case {
        const char* what;
        Holdings before;
        ProductInfo product;
        // Passed to Buy as a plain number, so the expected gold is exact and no random draw enters
        // the test.
        int32_t drawnGold;
        // Empty when the purchase must be refused.
        std::optional<Holdings> after;
    };
    // Whether a price is affordable and what it takes are separate questions. At 99.5 the player
    // needs 100 gold but pays 99, which leaves 100 - 99 = 1. The drawn gold comes on top after
    // payment: 500 - 120 + 10 = 390.
    const Case cases[] = {
        {"gold equal to the price leaves only the granted gold",
         {100, {{0, 0, 0}}, false},
         Product(100, 1, 2, 3),
         7,
         Holdings{7, {{1, 2, 3}}, false}},
        {"one short of the price buys nothing",
         {99, {{4, 4, 4}}, false},
         Product(100, 1, 1, 1),
         7,
         std::nullopt},
        {"a fractional price needs the next whole gold",
         {99, {{0, 0, 0}}, false},
         Product(99.5f),
         0,
         std::nullopt},
        {"and takes only its whole part",
         {100, {{0, 0, 0}}, false},
         Product(99.5f),
         0,
         Holdings{1, {{0, 0, 0}}, false}},
        {"a price under one gold still needs one",
         {0, {{0, 0, 0}}, false},
         Product(0.5f, 1),
         0,
         std::nullopt},
        {"a free product", {0, {{0, 0, 0}}, false}, Product(0, 0, 1), 0, Holdings{0, {{0, 1, 0}}, false}},
        {"the turns add to what is held",
         {500, {{6, 6, 6}}, false},
         Product(120, 3, 3, 3),
         10,
         Holdings{390, {{9, 9, 9}}, false}},
        {"the remove-ads product switches interstitials off",
         {400, {{0, 0, 0}}, false},
         Product(400, 0, 0, 0, true),
         0,
         Holdings{0, {{0, 0, 0}}, true}},
        {"and a later ordinary product keeps them off",
         {50, {{0, 0, 0}}, true},
         Product(45, 3),
         0,
         Holdings{5, {{3, 0, 0}}, true}},
        {"gold never overflows",
         {Max, {{0, 0, 0}}, false},
         Product(1),
         Max,
         Holdings{Max, {{0, 0, 0}}, false}},
        {"nor do the turns",
         {10, {{Max, Max - 1, 5}}, false},
         Product(10, 3, 3, 3),
         0,
         Holdings{0, {{Max, Max, 8}}, false}},
        {"a price beyond every total is never affordable",
         {Max, {{0, 0, 0}}, false},
         Product(4.0e9f),
         0,
         std::nullopt},
        {"a price that is no number is never affordable",
         {Max, {{0, 0, 0}}, false},
         Product(std::nanf("")),
         0,
         std::nullopt},
        {"a negative price takes nothing",
         {10, {{0, 0, 0}}, false},
         Product(-20),
         0,
         Holdings{10, {{0, 0, 0}}, false}},
        {"a damaged record below 0 gold affords nothing",
         {-5, {{-2, 0, 0}}, false},
         Product(0, 1),
         3,
         std::nullopt},
        {"turns below 0 in a damaged record start again from 0",
         {5, {{-2, 0, 0}}, false},
         Product(5, 1),
         3,
         Holdings{3, {{1, 0, 0}}, false}},
    };
    for (const Case& c : cases) {
        const auto got = StoreRules::Buy(c.before, c.product, c.drawnGold);
        // Must be an ASSERT: c.after is dereferenced below whenever got holds a value, which is
        // valid only once both are known to agree.
        ASSERT_EQ(got.has_value(), c.after.has_value()) << c.what;
        if (got) {
            EXPECT_EQ(got->gold, c.after->gold) << c.what;
            for (Booster b : BoosterRules::All)
                EXPECT_EQ(got->turns[b], c.after->turns[b]) << c.what << " " << EnumName(b);
            EXPECT_EQ(got->hasSkippedAds, c.after->hasSkippedAds) << c.what;
        }
    }
}

TEST(StoreRulesTest, ThePriceTakenIsItsWholePartWithinBounds) {
    struct Case {
        float price;
        int32_t taken;
    };
    // The fraction is cut off, not rounded: 99.99 takes 99. Results are held between 0 and Max,
    // since converting an out-of-range float such as 3.0e9 or infinity to int32_t is undefined in
    // C++. NaN takes 0 here, although Buy refuses such a price.
    const Case cases[] = {{99.5f, 99},
                          {99.99f, 99},
                          {100, 100},
                          {0.9f, 0},
                          {0, 0},
                          {-3.5f, 0},
                          {3.0e9f, Max},
                          {std::numeric_limits<float>::infinity(), Max},
                          {std::nanf(""), 0}};
    for (const Case& c : cases) EXPECT_EQ(StoreRules::PriceTaken(c.price), c.taken) << c.price;
}

TEST(StoreRulesTest, TheShippedProductsMakeAStore) {
    const auto products = StoreRules::GoldProducts();
    // Asserted, because the end of the test indexes products[0] to products[2].
    ASSERT_GE(products.size(), 6u);
    ASSERT_GT(products.size(), StoreRules::BoosterPackCount);
    std::set<std::string_view> titles;
    int removesAds = 0;
    for (const GoldProduct& p : products) {
        // insert reports false when the title is already in the set, so the later of two namesakes
        // fails.
        EXPECT_TRUE(titles.insert(p.title).second) << "two products called " << p.title;
        EXPECT_FALSE(p.contents.empty()) << p.title;
        // Whole prices: the label shows what is taken.
        EXPECT_GT(p.info.price, 0) << p.title;
        EXPECT_EQ(p.info.price, std::trunc(p.info.price)) << p.title;
        // The check after this one counts maxGold as exclusive, so the best draw is maxGold - 1.
        // With both ends at 5 that would give 4, and the max with minGold corrects it to 5.
        EXPECT_LE(p.info.minGold, p.info.maxGold) << p.title;
        // Gold back is a bonus: no product pays back its price.
        EXPECT_LT(std::max(p.info.minGold, p.info.maxGold - 1), p.info.price) << p.title;
        int32_t boosters = 0;
        for (int32_t turns : p.info.turns) boosters += turns;
        // Removing ads counts as one item, so a product that does only this still grants
        // something.
        EXPECT_GT(boosters + (p.info.removeAds ? 1 : 0), 0) << p.title << " grants nothing";
        if (p.info.removeAds) ++removesAds;
    }
    EXPECT_EQ(removesAds, 1);
    // The first tab holds one pack per booster, in the boosters' order.
    EXPECT_GT(products[0].info.turns[Booster::Rewind], 0);
    EXPECT_GT(products[1].info.turns[Booster::Hint], 0);
    EXPECT_GT(products[2].info.turns[Booster::Reload], 0);
}
