#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/gfx/Rect.h"
#include "platform/gfx/Texture.h"

// A part of a texture with its size in world units (pixels / pixelsPerUnit) and a pivot, the point
// that sits at the object's position ((0.5, 0.5) is the centre, (0, 0) the bottom-left corner).
class Sprite {
  public:
    std::string name;
    std::shared_ptr<Texture> texture;
    RectInt rect;
    float pixelsPerUnit = 100;
    Vector2 pivot{0.5f, 0.5f};
    // Edges kept unstretched when a user-interface image is drawn sliced: pixels from the left,
    // bottom, right and top.
    struct Border {
        int left = 0, bottom = 0, right = 0, top = 0;
    } border;

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, RectInt rect,
                                          float pixelsPerUnit = 100, Vector2 pivot = {0.5f, 0.5f});
    // The whole picture below the assets folder; none (with error set) when it cannot be read.
    static std::shared_ptr<Sprite> Load(std::string_view resourcePath, float pixelsPerUnit = 100,
                                        std::string* error = nullptr);
    // A white rectangle or rounded shape made in code; the tint gives it its colour.
    static std::shared_ptr<Sprite> Shape(int widthPixels, int heightPixels, float pixelsPerUnit = 100,
                                         int cornerRadiusPixels = 0);
    // A rounded panel whose corners stay round at any size (drawn sliced).
    static std::shared_ptr<Sprite> Panel(int cornerRadiusPixels, float pixelsPerUnit = 100);

    // Size in world units before any scaling.
    Vector2 size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
};

using SpritePtr = std::shared_ptr<Sprite>;
