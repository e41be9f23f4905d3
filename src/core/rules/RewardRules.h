#pragma once
#include <cstdint>
#include <string>

#include "core/rules/Booster.h"

// What the game gives away: gold for a won level, the gift chest that stars fill, and the gift for
// watching an advertisement. Plain values and functions; the pop-ups draw and grant.

// A reward of gold drawn from minGold up to maxGold - 1 (equal bounds give minGold) and, of the one
// booster kind drawn, that many turns.
struct RewardPack {
    int32_t minGold = 0;
    int32_t maxGold = 0;
    BoosterArray<int32_t> turns{};
};

namespace RewardRules {

// The economy, against the store's prices (a pack of three boosters for 45 to 60 gold, so a booster
// is worth 15 to 20 gold):
// - A won level pays by its stars (below), 15 gold on average for three: about one booster a level,
//   so a player who plays well can keep a booster in hand without paying and without hoarding.
// - Ten stars fill the chest: three to four good wins. It pays 20 to 40 gold and two boosters of one
//   kind, worth 50 to 80 gold, a treat every few levels that doubles for an advertisement.
// - The gift for an advertisement, offered every ten minutes of play, pays 10 to 30 gold and one
//   booster, worth 25 to 50: less than a chest, because it comes back on a clock and not on merit.
// These values are the game's rules as written and stay as they are: the difficulty curve is met
// by the levels (layouts, depth, types), not by starving the purse. Along the whole journey they
// leave the typical player rich, about 4100 gold and 125 boosters at the end (docs/level-rates.md),
// and the purse is never empty; the hard levels stay hard because a player spends at most two
// boosters on an attempt, and two boosters do not carry a bad deal of a deep level.
inline constexpr int32_t ReachFreeChestStarsThreshold = 10;
inline constexpr RewardPack GiftChestReward{20, 41, BoosterArray<int32_t>::Filled(2)};
inline constexpr RewardPack WatchAdsGiftReward{10, 31, BoosterArray<int32_t>::Filled(1)};

// The gold a win with these stars pays, both ends included: 0 stars 0; 1 star 1-5; 2 stars 6-10;
// 3 stars 11-20. Stars outside 0..3 count as the nearest of them.
struct GoldRange {
    int32_t min = 0;
    int32_t maxInclusive = 0;
};
GoldRange VictoryGold(int achievedStars);

// The chest bar after a win: c stars gathered toward a chest of threshold T.
struct ChestProgress {
    float fill = 0;
    // "c/T", or "T/T" once the chest is full.
    std::string label;
    // A full chest opens; one at most per win.
    bool opens = false;
};
ChestProgress ChestProgressFor(int32_t gathered, int32_t threshold);
// The stars left once a chest is paid: the ones beyond the threshold carry over.
int32_t StarsAfterChest(int32_t gathered, int32_t threshold);

// The gold of a pack for one draw over [min, maxExclusive): min alone when the bounds leave nothing.
bool DrawsGold(const RewardPack& pack);
// The turns the pack gives of the booster of drawn kind 0 .. BoosterCount - 1 (button order); 0 for
// any other.
int32_t TurnsOf(const RewardPack& pack, int kind);

}  // namespace RewardRules
