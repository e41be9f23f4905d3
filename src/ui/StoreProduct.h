#pragma once
#include <cstdint>
#include <functional>

#include "platform/engine/Object.h"

class NormalButton;
class SavedData;

// What a gold product costs and grants.
struct ProductInfo {
    int32_t minGold = 0;
    // Exclusive.
    int32_t maxGold = 0;
    int32_t hintTurns = 0;
    int32_t rewindTurns = 0;
    int32_t reloadTurns = 0;
    bool removeAds = false;
    float price = 0;
};

struct StoreProduct {
    Ref<NormalButton> button;
    ProductInfo productInfo;
};

namespace GoldStore {
// The gold purchase: false, and nothing changes, when the gold does not reach the price (compared
// exactly, a fraction of a gold included); otherwise the price's whole part is taken and the
// contents granted, drawing the gold with draw(min, maxExclusive).
bool Buy(SavedData& saved, const ProductInfo& product, const std::function<int(int, int)>& draw);
}  // namespace GoldStore
