#pragma once
#include <array>
#include <cstdint>

#include "core/rules/Booster.h"
#include "core/rules/RewardRules.h"
#include "platform/gfx/Sprite.h"
#include "ui/StoreProduct.h"

class Image;
class LayoutRefs;
class SavedData;
class Text;

// A gift of the gift chest and of the advertisement gift: gold drawn from the product's range and
// one booster kind drawn from three, shown as "x25" and the booster's picture, and granted once.
struct RewardGift {
    StoreProduct _rewardItem;
    Ref<Text> _goldAmountText;
    Ref<Image> _rewardHelpItemImage;
    // How many of the booster the gift holds, on its picture.
    Ref<Text> _rewardHelpItemCountText;
    BoosterArray<SpritePtr> _rewardHelpItemSprites{};
    int _collectRandomGold = 0;
    // The booster drawn, by its place in button order (BoosterRules::BoosterOfKind).
    int _randomRewardType = 0;

    // The product from the reward values, the labels and the booster pictures of the pop-up;
    // the collect button is "Panel/Collect".
    void Wire(LayoutRefs& refs, const RewardPack& pack);
    // Draws anew and shows the draw.
    void Draw();
    // Adds times the drawn gold and times the product's turns of the drawn booster.
    void Grant(SavedData& saved, int times) const;

    static ProductInfo ProductOf(const RewardPack& pack);
    static Booster BoosterOf(int kind);
};
