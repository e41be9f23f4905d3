/*
 * Finds each booster's count in the saved record through the field name in its row, then reads and
 * writes it with that field's getter and setter. Spending and paying ask WalletRules what would be
 * left and store it only if there is a result. Stored values go through setters, so the save
 * actions run at once, or when an open Batch ends.
 */
#include "progress/Wallet.h"

#include <type_traits>

#include "core/rules/WalletRules.h"

namespace Wallet {

namespace {
// Each booster's count is the record field its row names, found once.
const SavedField<int32_t>* FieldOf(Booster booster) {
    // Built on the first call, so later lookups skip the walk over the record's fields.
    static const BoosterArray<std::optional<SavedField<int32_t>>> fields = [] {
        BoosterArray<std::optional<SavedField<int32_t>>> found;
        for (Booster b : BoosterRules::All) found[b] = CountField(BoosterRules::Row(b).recordField);
        return found;
    }();
    const auto& field = fields[booster];
    return field ? &*field : nullptr;
}
}  // namespace

std::optional<SavedField<int32_t>> CountField(std::string_view recordField) {
    std::optional<SavedField<int32_t>> found;
    SavedData::ForEachField([&](const auto& field) {
        // A SavedField<bool> cannot be assigned to found, so the assignment is compiled for
        // int32_t fields only, and the name of a bool field gives nullopt.
        if constexpr (std::is_same_v<typename std::decay_t<decltype(field)>::Type, int32_t>)
            if (field.name == recordField) found = field;
    });
    return found;
}

int32_t Count(const SavedData& saved, Booster booster) {
    const SavedField<int32_t>* field = FieldOf(booster);
    // A booster whose row names no int32_t field counts as 0, and SetCount ignores it.
    return field ? (saved.*field->get)() : 0;
}

BoosterArray<int32_t> Counts(const SavedData& saved) {
    BoosterArray<int32_t> counts;
    for (Booster booster : BoosterRules::All) counts[booster] = Count(saved, booster);
    return counts;
}

void SetCount(SavedData& saved, Booster booster, int32_t count) {
    if (const SavedField<int32_t>* field = FieldOf(booster)) (saved.*field->set)(count);
}

bool Has(const SavedData& saved, Booster booster) {
    return WalletRules::SpendOne(Count(saved, booster)).has_value();
}

bool Spend(SavedData& saved, Booster booster) {
    const auto left = WalletRules::SpendOne(Count(saved, booster));
    if (!left) return false;
    SetCount(saved, booster, *left);
    return true;
}

void Grant(SavedData& saved, Booster booster, int32_t amount) {
    SetCount(saved, booster, WalletRules::Grant(Count(saved, booster), amount));
}

void GrantAll(SavedData& saved, const BoosterArray<int32_t>& amounts) {
    // Each Grant stores separately, so outside a Batch the save actions run again for each booster
    // that has a field.
    for (Booster booster : BoosterRules::All) Grant(saved, booster, amounts[booster]);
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
