#include "ui/StoreProduct.h"

#include "progress/SavedData.h"
#include "progress/Wallet.h"

namespace GoldStore {

bool Buy(SavedData& saved, const ProductInfo& product, const std::function<int(int, int)>& draw) {
    if (product.price > static_cast<float>(saved.Gold())) return false;
    if (!Wallet::PayGold(saved, static_cast<int32_t>(product.price))) return false;
    const int32_t gold =
        product.maxGold > product.minGold ? draw(product.minGold, product.maxGold) : product.minGold;
    Wallet::GrantGold(saved, gold);
    Wallet::Grant(saved, Booster::Rewind, product.rewindTurns);
    Wallet::Grant(saved, Booster::Hint, product.hintTurns);
    Wallet::Grant(saved, Booster::Reload, product.reloadTurns);
    if (!saved.HasSkippedAds()) saved.SetHasSkippedAds(product.removeAds);
    return true;
}

}  // namespace GoldStore
