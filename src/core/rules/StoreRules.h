#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/rules/Booster.h"

// What a gold product costs and grants.
struct ProductInfo {
    // Gold granted, drawn from minGold up to maxGold - 1 (equal bounds give minGold).
    int32_t minGold = 0;
    int32_t maxGold = 0;
    BoosterArray<int32_t> turns{};
    // Switches interstitial advertisements off for good.
    bool removeAds = false;
    // Gold charged; a fraction is compared as it is and only its whole part is taken.
    float price = 0;
};

// A product of the gold store as the player sees it: its name and what the buy button says it holds.
struct GoldProduct {
    std::string_view title;
    std::string_view contents;
    ProductInfo info;
};

// Everything a purchase reads and writes.
struct Holdings {
    int32_t gold = 0;
    BoosterArray<int32_t> turns{};
    bool hasSkippedAds = false;

    bool operator==(const Holdings&) const = default;
};

namespace StoreRules {

// The price against the gold, exactly (99.5 needs 100). A price that is no number is never affordable.
bool CanAfford(int32_t gold, float price);
// The part of the price that is taken: its whole part, toward zero, within 0 .. INT32_MAX.
int32_t PriceTaken(float price);
// The gold left once the price is paid; only for gold that reaches the price (CanAfford).
int32_t AfterPrice(int32_t gold, float price);
// The gold a product grants for a draw from minGold to maxGold - 1: the bounds, or minGold alone when
// they leave nothing to draw from.
struct GoldRange {
    int32_t min;
    int32_t maxExclusive;
    bool Draws() const { return maxExclusive > min; }
};
GoldRange GoldRangeOf(const ProductInfo& product);
// The holdings after buying with drawnGold as the granted gold; none, and nothing changes, when the
// gold does not reach the price. Counts never overflow or drop below 0, and once interstitials are
// switched off they stay off.
std::optional<Holdings> Buy(const Holdings& before, const ProductInfo& product, int32_t drawnGold);

// The products of the store pop-up and of the home screen's store tab, in display order.
std::span<const GoldProduct> GoldProducts();
// How many of them the store's first tab (single boosters) shows, one pack per booster at the
// booster's storePack; the rest are bundles.
inline constexpr std::size_t BoosterPackCount = BoosterCount;

}  // namespace StoreRules
