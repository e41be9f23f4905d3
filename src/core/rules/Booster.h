#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/rules/EnumArray.h"
#include "platform/engine/Enum.h"

// The three boosters, in the order of their buttons.
BM_ENUM(Booster, Rewind, Hint, Reload);

inline constexpr std::size_t BoosterCount = EnumTraits<Booster>::count;

// One value per booster: holdings, grants, which buttons work.
template <class T>
using BoosterArray = EnumArray<Booster, T>;

// A booster, for the store to offer first and the free-items pop-up to give; None: no booster.
enum class FreeItemType : int32_t { RewindItem = 0, HintItem = 1, ReloadItem = 2, None = 3 };

// Everything that differs from one booster to the next, other than what it does to the board. The
// game, its screens, the store, the lessons and the record all read their booster's row here.
struct BoosterRow {
    Booster booster;
    // The saved record's field holding the player's count, and the element of its stored form.
    std::string_view recordField;
    FreeItemType freeItem;
    // The position in the gold store of the pack of this booster alone.
    std::size_t storePack;
    // The tutorial (1 .. 4) that teaches it; until then its button is locked on the lesson levels.
    int lesson;
    // The game screen's button, the lesson's copy of it, and the operation both run.
    std::string_view buttonName;
    std::string_view lessonButtonName;
    // Raised to use it, and by the gameplay once it has worked (only then is one spent).
    std::string_view useEvent;
    std::string_view successEvent;
    // The picture the free-items and gift pop-ups show.
    std::string_view rewardPicture;
    // How the store's thanks count it.
    std::string_view one;
    std::string_view many;
};

inline constexpr std::array<BoosterRow, BoosterCount> BoosterTable{{
    {Booster::Rewind, "RewindTurns", FreeItemType::RewindItem, 0, 2, "RewindATile", "TutorialRewindATile",
     "RewindATile", "RewindATileSucessfully", "sprites/ui/RewardRewind.png", "rewind", "rewinds"},
    {Booster::Hint, "HintTurns", FreeItemType::HintItem, 1, 3, "UseAHint", "TutorialUseAHint", "UseAHint",
     "UseAHintSucessfully", "sprites/ui/RewardHint.png", "hint", "hints"},
    {Booster::Reload, "ReloadTurns", FreeItemType::ReloadItem, 2, 4, "ReloadLevel", "TutorialReloadLevel",
     "ReloadLevel", "ReloadLevelSucessfully", "sprites/ui/RewardReload.png", "reload", "reloads"},
}};

namespace BoosterRules {

constexpr const BoosterRow& Row(Booster booster) {
    return BoosterTable[static_cast<std::size_t>(static_cast<int32_t>(booster))];
}

// Every booster, in button order.
inline constexpr std::array<Booster, BoosterCount> All = EnumMembers<Booster>();

// The booster a free item gives; none for FreeItemType::None or any value outside the table.
constexpr std::optional<Booster> BoosterOf(FreeItemType item) {
    for (const BoosterRow& row : BoosterTable)
        if (row.freeItem == item) return row.booster;
    return std::nullopt;
}

constexpr FreeItemType FreeItemOf(Booster booster) {
    return Row(booster).freeItem;
}

// The booster a gift's drawn kind (0 .. BoosterCount - 1) stands for; none outside that range.
constexpr std::optional<Booster> BoosterOfKind(int kind) {
    if (kind < 0 || static_cast<std::size_t>(kind) >= BoosterCount) return std::nullopt;
    return static_cast<Booster>(kind);
}

}  // namespace BoosterRules
