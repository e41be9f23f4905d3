#pragma once
#include <cstdint>
#include <optional>

// The bounds of everything the player holds: booster counts and gold never drop below 0, and no
// grant can make them overflow. Wallet (progress/Wallet.h) applies these to the saved record.
namespace WalletRules {

// The count after using one; none when there is none to use.
std::optional<int32_t> SpendOne(int32_t count);
// The count after paying price (at least 0); none when the count does not reach it.
std::optional<int32_t> Pay(int32_t count, int32_t price);
// count + amount, held within 0 .. INT32_MAX: a negative amount takes away down to 0 at most, a count
// already below 0 (a damaged record) starts again from 0.
int32_t Grant(int32_t count, int32_t amount);

}  // namespace WalletRules
