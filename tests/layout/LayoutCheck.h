#pragma once
// Reads the screen as a player sees it and says what does not fit: a label or button off the screen
// or under the notch, two labels on top of each other, a button under something that is not part of
// its own pop-up, a label whose text is wider or taller than its box, a board tile under a label or
// button of the screen.
#include <string>
#include <vector>

namespace layout_check {

struct Fault {
    // The two things at fault, by their path in the screen ("VictoryPopUp/Panel/Title"); the second
    // may be the screen's edge.
    std::string first;
    std::string second;
    std::string what;
};

// The faults of what is on screen now: the topmost open pop-up and whatever is drawn above it, or
// the whole screen when none is open.
std::vector<Fault> Check();

}  // namespace layout_check
