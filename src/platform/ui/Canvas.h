#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/gfx/SortingLayer.h"

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/RectTransform.h"

// A screen overlay: its user interface draws above the world, canvases in order of sorting layer,
// then sortingOrder, then creation. Sizes inside are in canvas units: with scaleWithScreenSize the
// reference resolution is scaled to the screen, matching its width (matchWidthOrHeight 0), its height
// (1) or a blend in between; otherwise one unit is one pixel.
class Canvas : public Component {
  public:
    std::string sortingLayerName = "UI";
    int sortingOrder = 0;
    bool scaleWithScreenSize = true;
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    // Keeps the whole reference rectangle on screen whatever the screen's shape, matching width on
    // narrow screens and height on wide ones; read every frame, so it follows a resize.
    bool fitInside = false;

    Canvas();
    ~Canvas() override;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas's own rectangle in canvas units.
    Vector2 size() const;
    // Only root canvases draw; a canvas inside another is part of it.
    bool isRootCanvas() const;
    UILayout RootLayout() const;
    int sortingLayerID() const;
    static bool DrawsBefore(const Canvas& a, const Canvas& b);
    // Active root canvases, the one drawn first first.
    static std::vector<Canvas*> RootsInDrawOrder();

  private:
    ResolvedSortingLayer _sortingLayer;
    uint64_t _creationIndex;
};
