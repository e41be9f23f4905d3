#pragma once
#include <functional>

#include "core/Level.h"
#include "core/rules/FlowRules.h"
#include "platform/io/Expected.h"

// Where the level to play comes from and where a won one goes. The play screen asks it instead of
// reaching into the saved progress, so the progress can sit below the screen; the app wires it.
struct LevelSource {
    // The level the player chose, or why it cannot be played.
    std::function<Expected<Level>()> load;
    // The tutorial, board variant and boosters of the level just loaded.
    std::function<LevelFlow()> flow;
    // Records a win of that many stars. `announce` runs inside the same stored change, so what its
    // listeners grant is kept together with the win or not at all.
    std::function<void(int achievedStars, const std::function<void()>& announce)> complete;

    bool IsWired() const { return load && flow && complete; }
};
