#include "core/rules/RewardRules.h"

#include "core/rules/WalletRules.h"

#include <algorithm>

namespace RewardRules {

GoldRange VictoryGold(int achievedStars) {
    switch (std::clamp(achievedStars, 0, 3)) {
        case 1:
            return {1, 5};
        case 2:
            return {6, 10};
        case 3:
            return {11, 20};
        default:
            return {0, 0};
    }
}

ChestProgress ChestProgressFor(int32_t gathered, int32_t threshold) {
    ChestProgress p;
    // A threshold below 1 would open a chest at every win; take it as 1.
    const int32_t t = std::max<int32_t>(threshold, 1);
    const int32_t c = std::max<int32_t>(gathered, 0);
    if (c < t) {
        p.fill = static_cast<float>(c) / static_cast<float>(t);
        p.label = std::to_string(c) + "/" + std::to_string(t);
    } else {
        p.fill = 1;
        p.label = std::to_string(t) + "/" + std::to_string(t);
        p.opens = true;
    }
    return p;
}

int32_t StarsAfterChest(int32_t gathered, int32_t threshold) {
    // Through the wallet's bounds: a damaged record far below 0 must not overflow.
    return WalletRules::Grant(gathered, -std::max<int32_t>(threshold, 1));
}

bool DrawsGold(const RewardPack& pack) {
    return pack.maxGold > pack.minGold;
}

int32_t TurnsOf(const RewardPack& pack, int kind) {
    const std::optional<Booster> booster = BoosterRules::BoosterOfKind(kind);
    return booster ? pack.turns[*booster] : 0;
}

}  // namespace RewardRules
