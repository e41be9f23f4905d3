/*
 * Holds the single list of layer names, where a name's index is its sorting value. SetLayers
 * replaces the list and raises the version, which makes each ResolvedSortingLayer look its value
 * up again on next use.
 */
#include "platform/gfx/SortingLayer.h"

#include <algorithm>

namespace {
std::vector<std::string>& Names() {
    static std::vector<std::string> names = SortingLayer::DefaultLayers();
    return names;
}
// Starts above the value a fresh ResolvedSortingLayer holds, so its first use resolves.
unsigned layersVersion = 1;
}  // namespace

void SortingLayer::SetLayers(std::vector<std::string> names) {
    Names() = std::move(names);
    ++layersVersion;
}

unsigned SortingLayer::version() {
    return layersVersion;
}

const std::vector<std::string>& SortingLayer::layers() {
    return Names();
}

int SortingLayer::GetLayerValueFromName(const std::string& name) {
    const auto& names = Names();
    auto it = std::find(names.begin(), names.end(), name);
    // With the default layers, an unknown name gets 1, the index of "Default".
    if (it == names.end()) it = std::find(names.begin(), names.end(), "Default");
    return it == names.end() ? 0 : static_cast<int>(it - names.begin());
}
