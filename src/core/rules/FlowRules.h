#pragma once
#include <array>
#include <cstdint>

#include "core/rules/Booster.h"
#include "core/rules/TutorialType.h"

// What a level of the world map runs with, decided in one place: which tutorial shows, how its
// board is dealt and which booster buttons work. The game scene, the tutorial flow, the gameplay
// controller and the level loading all ask here.

// HasCompletedTutorial1 .. 4 of the saved record.
struct TutorialFlags {
    std::array<bool, 4> completed{};
};

// Which of the three booster buttons a level lets the player use.
struct UsableBoosters {
    bool rewind = true;
    bool hint = true;
    bool reload = true;
    bool Usable(Booster b) const {
        return b == Booster::Rewind ? rewind : b == Booster::Hint ? hint : reload;
    }
    bool& Usable(Booster b) { return b == Booster::Rewind ? rewind : b == Booster::Hint ? hint : reload; }
    friend bool operator==(const UsableBoosters&, const UsableBoosters&) = default;
};

struct LevelFlow {
    // 1 .. 4: the tutorial that runs on this level now; 0: none.
    int tutorial = 0;
    TutorialType boardVariant = TutorialType::None;
    UsableBoosters boosters;
};

namespace FlowRules {

constexpr int TutorialCount = 4;

// One row per tutorial, in the order they are met.
struct TutorialLevel {
    int32_t mapID;
    int32_t levelID;
    TutorialType boardVariant;
    // The booster this tutorial teaches; tutorial 1 teaches picking and has none.
    bool teachesBooster;
    Booster booster;
};
inline constexpr std::array<TutorialLevel, TutorialCount> TutorialLevels{{
    {1, 1, TutorialType::Special, false, Booster::Rewind},
    {1, 2, TutorialType::Normal, true, Booster::Rewind},
    {1, 3, TutorialType::Normal, true, Booster::Hint},
    {1, 4, TutorialType::Normal, true, Booster::Reload},
}};

// For the level with these ids (the loaded level's own) and the saved flags.
LevelFlow ForLevel(int32_t mapID, int32_t levelID, const TutorialFlags& flags);
// Whether tutorial (1 .. 4) runs on this level.
bool CanShowTutorial(int tutorial, int32_t mapID, int32_t levelID, const TutorialFlags& flags);
bool FinishedAllTutorials(const TutorialFlags& flags);
// The tutorial (2 .. 4) that teaches the booster.
int TutorialTeaching(Booster booster);

}  // namespace FlowRules

namespace BoosterRules {

// The boosters of ForLevel, for callers that hold the three booster flags.
UsableBoosters GetUsableBoosters(int32_t mapID, int32_t levelID, bool hasCompletedTutorial2,
                                 bool hasCompletedTutorial3, bool hasCompletedTutorial4);

}  // namespace BoosterRules
