#include "core/rules/StoreRules.h"

#include <array>
#include <cmath>
#include <limits>

#include "core/rules/WalletRules.h"

namespace StoreRules {

bool CanAfford(int32_t gold, float price) {
    // In double both sides are exact: a float price and a 32-bit gold total compare without rounding.
    if (std::isnan(price)) return false;
    return static_cast<double>(price) <= static_cast<double>(gold);
}

int32_t PriceTaken(float price) {
    if (!(price > 0)) return 0;
    const double whole = std::trunc(static_cast<double>(price));
    if (whole >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(whole);
}

int32_t AfterPrice(int32_t gold, float price) {
    // A record below 0 (damaged) pays from 0; the price is never more than the gold here.
    return WalletRules::Pay(WalletRules::Grant(gold, 0), PriceTaken(price)).value_or(0);
}

GoldRange GoldRangeOf(const ProductInfo& product) {
    return {product.minGold, product.maxGold};
}

std::optional<Holdings> Buy(const Holdings& before, const ProductInfo& product, int32_t drawnGold) {
    if (!CanAfford(before.gold, product.price)) return std::nullopt;
    Holdings after = before;
    after.gold = AfterPrice(after.gold, product.price);
    after.gold = WalletRules::Grant(after.gold, drawnGold);
    for (Booster booster : BoosterRules::All)
        after.turns[booster] = WalletRules::Grant(after.turns[booster], product.turns[booster]);
    if (!after.hasSkippedAds) after.hasSkippedAds = product.removeAds;
    return after;
}

namespace {
// The store's prices, measured against what play pays:
//
//   a win pays 0 (0 stars), 1-5 (1 star), 6-10 (2 stars) or 11-20 gold (3 stars): about 15 for a
//   well-played level; the gift chest (every few wins) and the gift for an advertisement (at most
//   every ten minutes) each add a few tens of gold. A steady player earns about 20 gold a level.
//
//   #  product          price  gold back  rewind hint reload  no ads   per booster
//   0  Rewind Pack         45      1-5        3    -     -      -          15
//   1  Hint Pack           60      1-5        -    3     -      -          20
//   2  Reload Pack         45      1-5        -    -     3      -          15
//   3  Booster Bundle     120     5-15        3    3     3      -          13
//   4  Treasure Chest     350    20-60       10   10    10      -          12
//   5  No More Ads        400        -        1    1     1     yes          -
//
// So one booster costs about one good level, the same as an advertisement's free booster saves: a
// player stuck on a level can buy their way on after two or three wins, and buying is never the only
// way. The hint clears a whole triple, so it costs a third more than the other two. The bundles pay
// back in boosters (13 and 12 gold each) for saving up, and their gold back is a small lottery that
// never returns the price. Switching interstitials off is the one purchase for good: about twenty
// levels of saving, with a booster of each kind as thanks. The first run starts with six of each, so
// the store matters from the first hard levels on, not from the start.
constexpr std::array<GoldProduct, 6> kGoldProducts{{
    {"Rewind Pack", "3 Rewinds\n+ 1 to 5 gold", {1, 6, {{3, 0, 0}}, false, 45}},
    {"Hint Pack", "3 Hints\n+ 1 to 5 gold", {1, 6, {{0, 3, 0}}, false, 60}},
    {"Reload Pack", "3 Reloads\n+ 1 to 5 gold", {1, 6, {{0, 0, 3}}, false, 45}},
    {"Booster Bundle", "3 of each booster\n+ 5 to 15 gold", {5, 16, {{3, 3, 3}}, false, 120}},
    {"Treasure Chest", "10 of each booster\n+ 20 to 60 gold", {20, 61, {{10, 10, 10}}, false, 350}},
    {"No More Ads", "No ads between levels\n+ 1 of each booster", {0, 0, {{1, 1, 1}}, true, 400}},
}};
}  // namespace

std::span<const GoldProduct> GoldProducts() {
    return kGoldProducts;
}

}  // namespace StoreRules
