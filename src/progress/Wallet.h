#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/rules/Booster.h"
#include "progress/SavedData.h"

// Every spend and grant of boosters and gold goes through here, so none can take a count below 0
// or make gold overflow (WalletRules holds the bounds). Each change is one setter of the record, so
// it is stored at once.
namespace Wallet {

// The record's count field of this name (a booster row's recordField); none when the record has no
// such whole-number field.
std::optional<SavedField<int32_t>> CountField(std::string_view recordField);

int32_t Count(const SavedData& saved, Booster booster);
BoosterArray<int32_t> Counts(const SavedData& saved);
// Stores the count as it is; for restoring holdings (tools, tests), not for play.
void SetCount(SavedData& saved, Booster booster, int32_t count);
bool Has(const SavedData& saved, Booster booster);
// Uses one; false, and nothing changes, when there is none.
bool Spend(SavedData& saved, Booster booster);
void Grant(SavedData& saved, Booster booster, int32_t amount);
// Grants every booster its amount, in button order.
void GrantAll(SavedData& saved, const BoosterArray<int32_t>& amounts);

void GrantGold(SavedData& saved, int32_t amount);
// Takes price from the gold; false, and nothing changes, when the gold does not reach it.
bool PayGold(SavedData& saved, int32_t price);

}  // namespace Wallet
