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

// Which booster buttons a level lets the player use: all of them, but on the lesson levels.
struct UsableBoosters {
    BoosterArray<bool> usable = BoosterArray<bool>::Filled(true);
    bool Usable(Booster b) const { return usable[b]; }
    bool& Usable(Booster b) { return usable[b]; }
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
};
// Which booster each lesson teaches is the booster's own row (BoosterTable); tutorial 1 teaches
// picking.
inline constexpr std::array<TutorialLevel, TutorialCount> TutorialLevels{{
    {1, 1, TutorialType::Special},
    {1, 2, TutorialType::Normal},
    {1, 3, TutorialType::Normal},
    {1, 4, TutorialType::Normal},
}};

// For the level with these ids (the loaded level's own) and the saved flags.
LevelFlow ForLevel(int32_t mapID, int32_t levelID, const TutorialFlags& flags);
// Whether tutorial (1 .. 4) runs on this level.
bool CanShowTutorial(int tutorial, int32_t mapID, int32_t levelID, const TutorialFlags& flags);
bool FinishedAllTutorials(const TutorialFlags& flags);
// The tutorial (2 .. 4) that teaches the booster; 0 for a booster no tutorial teaches.
int TutorialTeaching(Booster booster);

}  // namespace FlowRules

namespace BoosterRules {

// The boosters of ForLevel, for callers that hold the three booster flags.
UsableBoosters GetUsableBoosters(int32_t mapID, int32_t levelID, bool hasCompletedTutorial2,
                                 bool hasCompletedTutorial3, bool hasCompletedTutorial4);

}  // namespace BoosterRules
