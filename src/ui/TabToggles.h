#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

class Component;
class LayoutRefs;
class Toggle;

// The tab switches of a pop-up: toggles named <prefix>0, <prefix>1, … under a parent, each with a
// text label "Label" that takes the selected colour while its tab is on.
namespace TabToggles {
std::vector<Ref<Toggle>> Find(LayoutRefs& refs, const std::string& parent);
// Reports every tab's state on the first frame and at every change, until owner is gone.
void Watch(Component* owner, const std::vector<Ref<Toggle>>& toggles,
           const std::function<void(int index, bool isOn)>& onChange);
void ColourLabel(Toggle* toggle, Color color);
}  // namespace TabToggles
