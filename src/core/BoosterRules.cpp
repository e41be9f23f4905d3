/*
 * Maps a map, a level and three lesson flags to button permissions without keeping state; the
 * brace values follow the order rewind, hint, reload.
 */
#include "core/BoosterRules.h"

UsableBoosters BoosterRules::GetUsableBoosters(int32_t mapID, int32_t levelID, bool hasCompletedTutorial2,
                                               bool hasCompletedTutorial3, bool hasCompletedTutorial4) {
    // Empty braces keep the member defaults, which are all true.
    if (mapID != 1) return {};
    switch (levelID) {
        case 1:
            return {false, false, false};
        case 2:
            return {hasCompletedTutorial2, false, false};
        case 3:
            return {true, hasCompletedTutorial3, false};
        case 4:
            return {true, true, hasCompletedTutorial4};
        default:
            return {};
    }
}
