/*
 * Sells the gold store's products and fills in the cards that offer them. BindCards turns each
 * product of StoreRules into a StoreProduct tied to its button. Purchase takes such an entry, has
 * Buy change the saved record, and tells the player the outcome through the scene's alert. Buy
 * knows nothing of scenes or sounds and gets its random draw as a parameter, so Purchase can catch
 * the drawn number and pass it to ThanksFor.
 */
#include "ui/StoreProduct.h"

#include <cmath>
#include <optional>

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
    // Checked before the batch opens, so a refused purchase writes nothing and makes no draw.
    if (!StoreRules::CanAfford(saved.Gold(), product.price)) return false;
    // Step by step, as StoreRules::Buy adds it up: the price, the gold granted, then the boosters;
    // stored once, at the end, so no half of a purchase is ever kept.
    SavedData::Batch purchase(saved);
    saved.SetGold(StoreRules::AfterPrice(saved.Gold(), product.price));
    const StoreRules::GoldRange range = StoreRules::GoldRangeOf(product);
    // draw runs at most once, and not at all when the range holds a single amount; min is then
    // granted as it is.
    Wallet::GrantGold(saved, range.Draws() ? draw(range.min, range.maxExclusive) : range.min);
    Wallet::GrantAll(saved, product.turns);
    // The flag is only written while it is still off. Otherwise a later product without removeAds
    // would bring the advertisements back.
    if (!saved.HasSkippedAds()) saved.SetHasSkippedAds(product.removeAds);
    return true;
}

// Lists what was granted, leaving out boosters and gold that come to nothing. With removeAds, 3
// hints and 4 gold the second line reads "You got no more ads between levels, 3 hints and 4 gold."
std::string ThanksFor(const std::string& title, const ProductInfo& product, int gold) {
    std::vector<std::string> parts;
    for (const BoosterRow& row : BoosterTable)
        if (const int n = product.turns[row.booster]; n > 0)
            parts.push_back(std::to_string(n) + " " + std::string(n == 1 ? row.one : row.many));
    if (gold > 0) parts.push_back(std::to_string(gold) + " gold");
    if (product.removeAds) parts.insert(parts.begin(), "no more ads between levels");
    // A title starting with "No " takes no article: "No Ads" gives "Thank you for buying No Ads!",
    // not "the No Ads".
    std::string thanks = title.empty() ? std::string(UIDefinition::SucceededBuyingItemDesciption)
                                       : std::string("Thank you for buying ") +
                                             (title.rfind("No ", 0) == 0 ? "" : "the ") + title + "!";
    if (parts.empty()) return thanks;
    std::string got;
    // The last part is joined with " and ", the ones between with ", ". A single part gets
    // neither, since i == 0 is tested first.
    for (std::size_t i = 0; i < parts.size(); ++i)
        got += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return thanks + "\nYou got " + got + ".";
}

bool Purchase(BaseScene& scene, const StoreProduct& product) {
    SavedData& saved = PlayerPrefsManager::Instance()->SavedData();
    // Stays empty when Buy grants a fixed amount and so never calls the draw.
    std::optional<int> drawn;
    if (!Buy(saved, product.productInfo,
             [&drawn](int min, int max) { return *(drawn = Random::Range(min, max)); })) {
        scene.OpenAlertPopUp(std::string(UIDefinition::AlertTitle),
                             std::string(UIDefinition::NotEnoughGoldDescription));
        return false;
    }
    // The fallback has to match what Buy grants without a draw, the range's min, or the thanks
    // would name the wrong amount.
    const int gold = drawn.value_or(StoreRules::GoldRangeOf(product.productInfo).min);
    scene.OpenAlertPopUp(std::string(UIDefinition::AlertTitle),
                         ThanksFor(product.title, product.productInfo, gold));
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
        product.title = std::string(p.title);
        product.button = refs.Get<NormalButton>(path);
        if (Text* title = refs.Get<Text>(path + "/Title")) title->text = std::string(p.title);
        if (Text* contents = refs.Get<Text>(path + "/Contents")) contents->text = std::string(p.contents);
        // The label shows what PriceTaken makes of the price, not the raw price, which may hold a
        // fraction.
        if (Text* price = refs.Get<Text>(path + "/Price/Label"))
            price->text = std::to_string(StoreRules::PriceTaken(p.info.price));
        // Added even when a label or the button was not found, so entry i stays product i of
        // StoreRules::GoldProducts.
        products.push_back(product);
    }
    return products;
}

}  // namespace GoldStore
