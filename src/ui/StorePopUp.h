#pragma once
#include <vector>

#include "core/rules/Booster.h"
#include "platform/engine/Math.h"
#include "ui/LayoutBuilder.h"
#include "ui/PopUp.h"
#include "ui/StoreProduct.h"

class Text;
class Toggle;

// The gold store: products bought with gold, on two tabs (single boosters, bundles). Closed in the
// game scene it leads to the offer of a free booster; at home it asks for an interstitial.
class StorePopUp : public PopUp, public ILayoutWired {
  public:
    // From the store's close to the free-items offer in the game scene.
    static constexpr float FreeItemsPopUpDelayTime = 0.25f;

    std::vector<StoreProduct> _goldProducts;
    std::vector<Ref<Toggle>> _tabToggles;
    Color _toggleNormalColor;
    Color _toggleSelectedColor;
    FreeItemType _freeItemType = FreeItemType::None;
    // One page of products per tab.
    std::vector<Ref<GameObject>> _tabPages;
    // The player's gold, so a purchase shows at once above the dimmed screen.
    Ref<Text> _goldText;
    // The card of the pack of the booster the player is short of stands out.
    Color _cardColor;
    Color _wantedCardColor;

    using PopUp::Init;
    void Init(FreeItemType freeItemType);
    void OnBuyGoldProduct(int index);
    void OnSelectTabToggle(int index, bool isOn);
    void Close() override;
    void Wire(LayoutRefs& refs) override;

  protected:
    void Awake() override;
};
