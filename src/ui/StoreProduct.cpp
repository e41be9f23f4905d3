#include "ui/StoreProduct.h"

#include <cmath>

#include "framework/SoundManager.h"
#include "platform/engine/Random.h"
#include "platform/ui/Text.h"
#include "progress/PlayerPrefsManager.h"
#include "progress/SavedData.h"
#include "progress/Wallet.h"
#include "ui/BaseScene.h"
#include "ui/LayoutBuilder.h"
#include "ui/NormalButton.h"
#include "ui/UIDefinition.h"

namespace GoldStore {

bool Buy(SavedData& saved, const ProductInfo& product, const std::function<int(int, int)>& draw) {
    if (!StoreRules::CanAfford(saved.Gold(), product.price)) return false;
    // Step by step, as StoreRules::Buy adds it up: the price, the gold granted, then the boosters;
    // stored once, at the end, so no half of a purchase is ever kept.
    SavedData::Batch purchase(saved);
    saved.SetGold(StoreRules::AfterPrice(saved.Gold(), product.price));
    const StoreRules::GoldRange range = StoreRules::GoldRangeOf(product);
    Wallet::GrantGold(saved, range.Draws() ? draw(range.min, range.maxExclusive) : range.min);
    Wallet::Grant(saved, Booster::Rewind, product.rewindTurns);
    Wallet::Grant(saved, Booster::Hint, product.hintTurns);
    Wallet::Grant(saved, Booster::Reload, product.reloadTurns);
    if (!saved.HasSkippedAds()) saved.SetHasSkippedAds(product.removeAds);
    return true;
}

bool Purchase(BaseScene& scene, const ProductInfo& product) {
    SavedData& saved = PlayerPrefsManager::Instance()->SavedData();
    if (!Buy(saved, product, [](int min, int max) { return Random::Range(min, max); })) {
        scene.OpenAlertPopUp(std::string(UIDefinition::AlertTitle),
                             std::string(UIDefinition::NotEnoughGoldDescription));
        return false;
    }
    scene.OpenAlertPopUp(std::string(UIDefinition::AlertTitle),
                         std::string(UIDefinition::SucceededBuyingItemDesciption));
    SoundManager* sound = SoundManager::Instance();
    sound->PlaySound(sound->purchasedSuccessfullyClickSFXClip, 1.0f);
    return true;
}

std::vector<StoreProduct> BindCards(LayoutRefs& refs,
                                    const std::function<std::string(std::size_t)>& cardPath) {
    std::vector<StoreProduct> products;
    const auto shipped = StoreRules::GoldProducts();
    for (std::size_t i = 0; i < shipped.size(); ++i) {
        const GoldProduct& p = shipped[i];
        const std::string path = cardPath(i);
        StoreProduct product;
        product.productInfo = p.info;
        product.button = refs.Get<NormalButton>(path);
        if (Text* title = refs.Get<Text>(path + "/Title")) title->text = std::string(p.title);
        if (Text* contents = refs.Get<Text>(path + "/Contents")) contents->text = std::string(p.contents);
        if (Text* price = refs.Get<Text>(path + "/Price/Label"))
            price->text = std::to_string(StoreRules::PriceTaken(p.info.price));
        products.push_back(product);
    }
    return products;
}

}  // namespace GoldStore
