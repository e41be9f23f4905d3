#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/rules/StoreRules.h"
#include "platform/engine/Object.h"

class BaseScene;
class LayoutRefs;
class NormalButton;
class SavedData;

// A buy button and what it sells.
struct StoreProduct {
    Ref<NormalButton> button;
    ProductInfo productInfo;
    // What the card calls it, for the thanks after a purchase.
    std::string title;
};

namespace GoldStore {
// The gold purchase: false, and nothing changes, when the gold does not reach the price (compared
// exactly, a fraction of a gold included); otherwise the price's whole part is taken and the
// contents granted, drawing the gold with draw(min, maxExclusive). Each change is one setter of the
// record, so each is stored at once.
bool Buy(SavedData& saved, const ProductInfo& product, const std::function<int(int, int)>& draw);
// A purchase as the player makes it, in the store pop-up or on the home screen's store tab: the
// purchase, then on that scene the alert that says how it went, and the purchase sound when it did.
bool Purchase(BaseScene& scene, const StoreProduct& product);
// The thanks for a purchase: what was bought and what it brought ("Thank you for buying the Hint
// Pack!\nYou got 3 hints and 4 gold.").
std::string ThanksFor(const std::string& title, const ProductInfo& product, int gold);
// The shipped products, each on the card at cardPath(i): a button whose labels Title, Contents and
// Price/Label are filled in from the product. A missing card is a layout error.
std::vector<StoreProduct> BindCards(LayoutRefs& refs,
                                    const std::function<std::string(std::size_t)>& cardPath);
}  // namespace GoldStore
