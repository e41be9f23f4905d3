#pragma once
#include <string>
#include <vector>

// Named drawing layers in a fixed order: everything on a later layer draws above an earlier one.
class SortingLayer {
  public:
    // The order the game uses unless it sets its own.
    static std::vector<std::string> DefaultLayers() {
        return {"Background", "Default", "Board", "Tiles", "Stack", "Foreground", "UI", "PopUp", "Overlay"};
    }
    static void SetLayers(std::vector<std::string> names);
    static const std::vector<std::string>& layers();
    // Position of the layer in the order; an unknown name sorts as "Default" (or first if there is none).
    static int GetLayerValueFromName(const std::string& name);
};
