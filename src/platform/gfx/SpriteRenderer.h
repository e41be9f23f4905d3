#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/gfx/SortingLayer.h"

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/gfx/Rect.h"
#include "platform/gfx/Sprite.h"

// Draws a sprite at its object's world position, scale and z rotation. Drawing order: sorting layer,
// then sortingOrder (higher on top), then creation (later on top).
class SpriteRenderer : public Component {
  public:
    SpritePtr sprite;
    Color color = Color::white();
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;

    SpriteRenderer();
    ~SpriteRenderer() override;

    int sortingLayerID() const;
    // Size in world units: sprite pixels / pixels per unit x the object's lossy scale (absolute).
    Vector2 size() const;
    // World rectangle covered (ignoring rotation).
    Rect bounds() const;
    uint64_t creationIndex() const { return _creationIndex; }
    // True when it would be drawn now.
    bool IsVisible() const;
    // a draws before b.
    static bool DrawsBefore(const SpriteRenderer& a, const SpriteRenderer& b);

    // Every live renderer, in creation order.
    static const std::vector<SpriteRenderer*>& All();

  private:
    uint64_t _creationIndex;
    ResolvedSortingLayer _sortingLayer;
    std::size_t _registryPlace = 0;
};
