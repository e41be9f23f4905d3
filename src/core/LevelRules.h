#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/Level.h"

// One way in which a level breaks the rules the game relies on.
struct LevelFault {
    // The index in levelEditorTiles of the slot at fault, if the fault is one slot's.
    std::optional<int> slotIndex;
    std::string message;
};

// Every rule fault of the level, slots in file order. needsLesson: the level is played as
// tutorial 1, whose lesson takes three tiles of the lowest row of the top layer.
std::vector<LevelFault> CheckLevelRules(const Level& level, bool needsLesson);

// The faults as one line each: "slot 4: ..." where a slot is at fault.
std::string DescribeLevelFaults(const std::vector<LevelFault>& faults);

// Tutorial 1 is due on the level whose own record says map 1, level 1.
inline bool IsTutorial1Level(int mapID, int levelID) {
    return mapID == 1 && levelID == 1;
}
