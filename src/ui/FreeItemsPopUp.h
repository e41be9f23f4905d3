#pragma once
#include <array>

#include "core/rules/Booster.h"
#include "platform/gfx/Sprite.h"
#include "ui/LayoutBuilder.h"
#include "ui/PopUp.h"

class Image;

// One booster of the kind the player ran out of, for one watched advertisement.
class FreeItemsPopUp : public PopUp, public ILayoutWired {
  public:
    Ref<Image> _freeItemImage;
    // One booster a video; its count on the picture says so.
    static constexpr int freeItemTurns = 1;
    BoosterArray<SpritePtr> _freeItemSprites{};
    FreeItemType _freeItemType = FreeItemType::None;

    using PopUp::Init;
    void Init(FreeItemType freeItemType);
    void WatchAds();
    // What the advertisement's outcome does, for the kind asked for; each runs at most once per
    // advertisement and needs neither the pop-up nor the scene to still exist.
    static void OnWatchedRewardedAd(FreeItemType freeItemType);
    void OnStoppedWatchingRewardedAd();
    void Wire(LayoutRefs& refs) override;
};
