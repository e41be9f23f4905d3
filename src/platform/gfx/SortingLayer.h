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
    // Changes whenever the order is set, so that a resolved value can be kept until then.
    static unsigned version();
};

// A layer name resolved to its value once, until the name or the order of layers changes.
class ResolvedSortingLayer {
  public:
    int Of(const std::string& name) const {
        if (_version != SortingLayer::version() || name != _name) {
            _name = name;
            _version = SortingLayer::version();
            _value = SortingLayer::GetLayerValueFromName(name);
        }
        return _value;
    }

  private:
    mutable std::string _name;
    mutable unsigned _version = 0;
    mutable int _value = 0;
};
