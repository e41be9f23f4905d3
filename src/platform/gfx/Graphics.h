#pragma once
#include <optional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/gfx/Rect.h"

struct SDL_Renderer;
class Texture;

// The one drawing routine of a frame, shared by the window and the headless backend so that
// screenshots show what the window shows: clear to the main camera's background, the sprites in
// drawing order through the main camera, with the overlay canvases placed among them by sorting
// layer and order (a canvas on a later layer than a sprite draws over it, and the reverse).
//
// A frame is first written down as a list of textured quads and then drawn. The window keeps the
// last list it presented: a frame whose list is the same (no transform, sprite, tint, order, text,
// fill, activity or screen size changed, whoever changed it and however) is not drawn at all.
namespace Graphics {
void RenderFrame(SDL_Renderer* renderer);
// What RenderFrameIfChanged drew: nothing, the whole frame, or (where the target keeps its pixels
// from one frame to the next) only the areas that changed, in screen pixels.
struct Redraw {
    bool drawn = false;
    bool whole = false;
    std::vector<RectInt> areas;
};
// Draws the frame only when it differs from the one last drawn on this renderer, or after
// Invalidate(). With keepsPixels (a software renderer drawing into the window's own pixels) a small
// change redraws only its areas.
Redraw RenderFrameIfChanged(SDL_Renderer* renderer, bool keepsPixels = false);
// The next RenderFrameIfChanged draws whatever the list (the window's contents were lost).
void Invalidate();
// Frames RenderFrameIfChanged found unchanged and left undrawn.
long long SkippedFrames();

// Engine side: one textured quad. dst is in screen pixels (y down); angle in degrees clockwise
// about the pivot (pixels from dst's top-left corner).
void DrawTexture(SDL_Renderer* renderer, Texture& texture, const RectInt& src, const Rect& dst, Color tint,
                 float angle = 0, Vector2 pivot = {}, bool flipX = false, bool flipY = false);
// Limits drawing to a screen rectangle; none lifts the limit.
void SetClip(SDL_Renderer* renderer, std::optional<Rect> clip);
}  // namespace Graphics
