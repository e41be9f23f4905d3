#include "ui/StoreProduct.h"

#include "progress/SavedData.h"

namespace GoldStore {

bool Buy(SavedData& saved, const ProductInfo& product, const std::function<int(int, int)>& draw) {
    if (product.price > static_cast<float>(saved.Gold())) return false;
    saved.SetGold(saved.Gold() - static_cast<int32_t>(product.price));
    const int32_t gold =
        product.maxGold > product.minGold ? draw(product.minGold, product.maxGold) : product.minGold;
    saved.SetGold(saved.Gold() + gold);
    saved.SetRewindTurns(saved.RewindTurns() + product.rewindTurns);
    saved.SetHintTurns(saved.HintTurns() + product.hintTurns);
    saved.SetReloadTurns(saved.ReloadTurns() + product.reloadTurns);
    if (!saved.HasSkippedAds()) saved.SetHasSkippedAds(product.removeAds);
    return true;
}

}  // namespace GoldStore
