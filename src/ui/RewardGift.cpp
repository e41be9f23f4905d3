/*
 * Prepares a random gift, shows it and pays it out. Wire fills the product from the pack's values
 * and the layout's overrides, Draw picks the gold and the booster kind from it, and Grant adds
 * what was last drawn. The two drawn fields are the link between Draw and Grant, so Draw has to
 * run first.
 */
#include "ui/RewardGift.h"

#include <cctype>

#include "platform/engine/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Wallet.h"
#include "ui/LayoutBuilder.h"
#include "ui/NormalButton.h"

ProductInfo RewardGift::ProductOf(const RewardPack& pack) {
    ProductInfo info;
    info.minGold = pack.minGold;
    info.maxGold = pack.maxGold;
    info.turns = pack.turns;
    return info;
}

// A kind that has no booster falls back to Rewind, so callers get a booster for whatever number
// they pass.
Booster RewardGift::BoosterOf(int kind) {
    return BoosterRules::BoosterOfKind(kind).value_or(Booster::Rewind);
}

void RewardGift::Wire(LayoutRefs& refs, const RewardPack& pack) {
    RewardPack p = pack;
    p.minGold = refs.Int("minGold", pack.minGold);
    p.maxGold = refs.Int("maxGold", pack.maxGold);
    // A layout may change a booster's turns by its count field's name, lower camel case
    // ("rewindTurns").
    for (const BoosterRow& row : BoosterTable) {
        std::string key(row.recordField);
        // A field named "RewindTurns" is looked up as "rewindTurns". The cast to unsigned char is
        // needed because tolower is undefined for negative char values.
        key[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
        p.turns[row.booster] = refs.Int(key, pack.turns[row.booster]);
    }
    _rewardItem.productInfo = ProductOf(p);
    _rewardItem.button = refs.Get<NormalButton>("Panel/Collect");
    _goldAmountText = refs.Get<Text>("Panel/Gold/Text");
    _rewardHelpItemImage = refs.Get<Image>("Panel/Booster");
    _rewardHelpItemCountText = refs.Get<Text>("Panel/Booster/Count/Text");
    for (Booster booster : BoosterRules::All)
        _rewardHelpItemSprites[booster] = Sprite::Load(std::string(BoosterRules::Row(booster).rewardPicture));
}

void RewardGift::Draw() {
    RewardPack pack{_rewardItem.productInfo.minGold, _rewardItem.productInfo.maxGold, {}};
    // When the pack's range is not one to draw from, the gift holds minGold itself.
    _collectRandomGold =
        RewardRules::DrawsGold(pack) ? Random::Range(pack.minGold, pack.maxGold) : pack.minGold;
    _randomRewardType = Random::Range(0, static_cast<int>(BoosterCount));
    if (Text* text = _goldAmountText.get())
        text->text = std::string("x").append(std::to_string(_collectRandomGold));
    if (Image* image = _rewardHelpItemImage.get())
        if (SpritePtr sprite = _rewardHelpItemSprites[BoosterOf(_randomRewardType)]) image->sprite = sprite;
    const ProductInfo& info = _rewardItem.productInfo;
    const RewardPack turns{0, 0, info.turns};
    if (Text* count = _rewardHelpItemCountText.get()) {
        // Appended to a string rather than "x" + ...: GCC 12 warns falsely of overlapping copies.
        count->text = std::string("x").append(std::to_string(RewardRules::TurnsOf(turns, _randomRewardType)));
    }
}

void RewardGift::Grant(SavedData& saved, int times) const {
    const ProductInfo& info = _rewardItem.productInfo;
    // The batch lives until the method returns, so it spans both the gold and the booster. With
    // times 2, a drawn 25 gold adds 50.
    SavedData::Batch reward(saved);
    Wallet::GrantGold(saved, times * _collectRandomGold);
    const RewardPack pack{0, 0, info.turns};
    Wallet::Grant(saved, BoosterOf(_randomRewardType), times * RewardRules::TurnsOf(pack, _randomRewardType));
}
