#pragma once
#include <optional>

#include "platform/engine/Math.h"
#include "platform/gfx/Rect.h"

struct SDL_Renderer;
class Texture;
struct RectInt;

// The one drawing routine of a frame, shared by the window and the headless backend so that
// screenshots show what the window shows: clear to the main camera's background, the sprites in
// drawing order through the main camera, with the overlay canvases placed among them by sorting
// layer and order (a canvas on a later layer than a sprite draws over it, and the reverse).
namespace Graphics {
void RenderFrame(SDL_Renderer* renderer);

// Engine side: one textured quad. dst is in screen pixels (y down); angle in degrees clockwise
// about the pivot (pixels from dst's top-left corner).
void DrawTexture(SDL_Renderer* renderer, Texture& texture, const RectInt& src, const Rect& dst, Color tint,
                 float angle = 0, Vector2 pivot = {}, bool flipX = false, bool flipY = false);
// Limits drawing to a screen rectangle; none lifts the limit.
void SetClip(SDL_Renderer* renderer, std::optional<Rect> clip);
}  // namespace Graphics
