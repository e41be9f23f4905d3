#pragma once
#include <string>
#include <vector>

#include "platform/engine/Math.h"

class GameObject;

// What the simulator reads off the user interface, as a finger and an eye would find it.
namespace UIQuery {

struct Target {
    GameObject* object = nullptr;
    // Screen pixels, y down.
    Vector2 centre;
    std::string error;
};

// The visible element of that name ("Name", or "Parent/Name" for one inside a named object), the
// topmost one that a touch at its centre reaches. Hidden or covered is an error, not a miss.
Target Find(const std::string& name);
// Where an element is and whether a touch would reach it, hidden and covered ones included.
struct Place {
    GameObject* object = nullptr;
    // Screen pixels, top-left origin.
    float x = 0, y = 0, w = 0, h = 0;
    // As drawn: the canvas groups above it and its own colour; 0 when it is hidden.
    float opacity = 0;
    // A control that would act on a touch that reaches it.
    bool interactable = false;
    // Something above it takes a touch at its centre.
    bool covered = false;
};
// The element of that name (same naming as Find): the topmost visible one, else any; no object when
// there is none.
Place Locate(const std::string& name);

// The text of every visible label, in drawing order.
std::vector<std::string> Texts();
// The names of the visible, interactable buttons and toggles a touch reaches, in drawing order.
std::vector<std::string> Buttons();

}  // namespace UIQuery
