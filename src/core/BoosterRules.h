#pragma once
#include <cstdint>

// Which of the three booster buttons a level lets the player use.
struct UsableBoosters {
    bool rewind = true;
    bool hint = true;
    bool reload = true;
    friend bool operator==(const UsableBoosters&, const UsableBoosters&) = default;
};

namespace BoosterRules {

// None on the first level of map 1; on levels 2 to 4, those whose lessons came before, and the
// level's own booster once its lesson is finished; all three everywhere else.
UsableBoosters GetUsableBoosters(int32_t mapID, int32_t levelID, bool hasCompletedTutorial2,
                                 bool hasCompletedTutorial3, bool hasCompletedTutorial4);

}  // namespace BoosterRules
