#pragma once
#include <cstdint>

#include "core/rules/Booster.h"
#include "progress/SavedData.h"

// Every spend and grant of boosters and gold goes through here, so none can take a count below 0
// or make gold overflow (WalletRules holds the bounds). Each change is one setter of the record, so
// it is stored at once.
namespace Wallet {

int32_t Count(const SavedData& saved, Booster booster);
bool Has(const SavedData& saved, Booster booster);
// Uses one; false, and nothing changes, when there is none.
bool Spend(SavedData& saved, Booster booster);
void Grant(SavedData& saved, Booster booster, int32_t amount);

void GrantGold(SavedData& saved, int32_t amount);
// Takes price from the gold; false, and nothing changes, when the gold does not reach it.
bool PayGold(SavedData& saved, int32_t price);

}  // namespace Wallet
