#include "progress/Wallet.h"

#include "core/rules/WalletRules.h"

namespace Wallet {

namespace {
struct Field {
    int32_t (SavedData::*get)() const;
    void (SavedData::*set)(int32_t);
};
Field FieldOf(Booster booster) {
    switch (booster) {
        case Booster::Hint:
            return {&SavedData::HintTurns, &SavedData::SetHintTurns};
        case Booster::Reload:
            return {&SavedData::ReloadTurns, &SavedData::SetReloadTurns};
        case Booster::Rewind:
            break;
    }
    return {&SavedData::RewindTurns, &SavedData::SetRewindTurns};
}
}  // namespace

int32_t Count(const SavedData& saved, Booster booster) {
    return (saved.*FieldOf(booster).get)();
}

bool Has(const SavedData& saved, Booster booster) {
    return WalletRules::SpendOne(Count(saved, booster)).has_value();
}

bool Spend(SavedData& saved, Booster booster) {
    const auto left = WalletRules::SpendOne(Count(saved, booster));
    if (!left) return false;
    (saved.*FieldOf(booster).set)(*left);
    return true;
}

void Grant(SavedData& saved, Booster booster, int32_t amount) {
    (saved.*FieldOf(booster).set)(WalletRules::Grant(Count(saved, booster), amount));
}

void GrantGold(SavedData& saved, int32_t amount) {
    saved.SetGold(WalletRules::Grant(saved.Gold(), amount));
}

bool PayGold(SavedData& saved, int32_t price) {
    const auto left = WalletRules::Pay(saved.Gold(), price);
    if (!left) return false;
    saved.SetGold(*left);
    return true;
}

}  // namespace Wallet
