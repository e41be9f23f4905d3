/*
 * Computes new counts by value; storing them is left to the caller.
 */
#include "core/rules/WalletRules.h"

#include <algorithm>
#include <limits>

namespace WalletRules {

std::optional<int32_t> SpendOne(int32_t count) {
    return Pay(count, 1);
}

std::optional<int32_t> Pay(int32_t count, int32_t price) {
    // A negative price counts as 0, so paying never raises the count.
    price = std::max(price, 0);
    if (count < price) return std::nullopt;
    return count - price;
}

int32_t Grant(int32_t count, int32_t amount) {
    // Summed in 64 bits, so the addition cannot overflow before the clamp.
    const int64_t sum = int64_t{std::max(count, 0)} + amount;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace WalletRules
