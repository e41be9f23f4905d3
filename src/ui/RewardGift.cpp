#include "ui/RewardGift.h"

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
    info.rewindTurns = pack.rewindTurns;
    info.hintTurns = pack.hintTurns;
    info.reloadTurns = pack.reloadTurns;
    return info;
}

Booster RewardGift::BoosterOf(int kind) {
    return kind == 1 ? Booster::Hint : kind == 2 ? Booster::Reload : Booster::Rewind;
}

void RewardGift::Wire(LayoutRefs& refs, const RewardPack& pack) {
    RewardPack p = pack;
    p.minGold = refs.Int("minGold", pack.minGold);
    p.maxGold = refs.Int("maxGold", pack.maxGold);
    p.rewindTurns = refs.Int("rewindTurns", pack.rewindTurns);
    p.hintTurns = refs.Int("hintTurns", pack.hintTurns);
    p.reloadTurns = refs.Int("reloadTurns", pack.reloadTurns);
    _rewardItem.productInfo = ProductOf(p);
    _rewardItem.button = refs.Get<NormalButton>("Panel/Collect");
    _goldAmountText = refs.Get<Text>("Panel/Gold/Text");
    _rewardHelpItemImage = refs.Get<Image>("Panel/Booster");
    _rewardHelpItemCountText = refs.Get<Text>("Panel/Booster/Count/Text");
    const char* pictures[3] = {"sprites/ui/RewardRewind.png", "sprites/ui/RewardHint.png",
                               "sprites/ui/RewardReload.png"};
    for (std::size_t i = 0; i < 3; ++i) _rewardHelpItemSprites[i] = Sprite::Load(pictures[i]);
}

void RewardGift::Draw() {
    RewardPack pack{_rewardItem.productInfo.minGold, _rewardItem.productInfo.maxGold, 0, 0, 0};
    _collectRandomGold =
        RewardRules::DrawsGold(pack) ? Random::Range(pack.minGold, pack.maxGold) : pack.minGold;
    _randomRewardType = Random::Range(0, 3);
    if (Text* text = _goldAmountText.get())
        text->text = std::string("x").append(std::to_string(_collectRandomGold));
    if (Image* image = _rewardHelpItemImage.get())
        if (SpritePtr sprite = _rewardHelpItemSprites[static_cast<std::size_t>(_randomRewardType)])
            image->sprite = sprite;
    const ProductInfo& info = _rewardItem.productInfo;
    const RewardPack turns{0, 0, info.rewindTurns, info.hintTurns, info.reloadTurns};
    if (Text* count = _rewardHelpItemCountText.get()) {
        // Appended to a string rather than "x" + ...: GCC 12 warns falsely of overlapping copies.
        count->text = std::string("x").append(std::to_string(RewardRules::TurnsOf(turns, _randomRewardType)));
    }
}

void RewardGift::Grant(SavedData& saved, int times) const {
    const ProductInfo& info = _rewardItem.productInfo;
    SavedData::Batch reward(saved);
    Wallet::GrantGold(saved, times * _collectRandomGold);
    const RewardPack pack{0, 0, info.rewindTurns, info.hintTurns, info.reloadTurns};
    Wallet::Grant(saved, BoosterOf(_randomRewardType), times * RewardRules::TurnsOf(pack, _randomRewardType));
}
