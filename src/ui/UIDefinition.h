/*
 * Holds the wording and the timings that several screens share, so that they stay alike.
 */
#pragma once
#include <string_view>

// Texts and durations shared by the screens.
struct UIDefinition {
    static constexpr float SceneFadeDuration = 0.75f;
    // WatchAdsPopUp waits this long after an advertisement before it opens the next pop-up.
    static constexpr float HidePopUpDelayTime = 0.5f;
    static constexpr std::string_view AlertTitle = "Attention";
    static constexpr std::string_view FeatureNotImplementedDescription =
        "This feature is still in development.\nWait for the upcoming version!";
    // Used by GoldStore::ThanksFor when a product has no title to name.
    static constexpr std::string_view SucceededBuyingItemDesciption = "Thank you for buying!";
    static constexpr std::string_view NotEnoughGoldDescription = "You don't have enough gold to buy!";
    static constexpr std::string_view AdsCanNotBeLoadedDescription = "Ads can not be loaded!";
    static constexpr std::string_view NoRewardReceivedDescription =
        "Not completed watching ads!\nNo reward received!";
};
