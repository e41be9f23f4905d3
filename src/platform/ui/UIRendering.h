#pragma once
#include <vector>

#include "platform/engine/Math.h"

struct SDL_Renderer;
class Graphic;

// Walks the overlay canvases in drawing order, for drawing and for hit tests.
class Canvas;

namespace UIRendering {
void DrawCanvases(SDL_Renderer* renderer);
// One root canvas with everything under it.
void DrawCanvas(SDL_Renderer* renderer, Canvas& canvas);
// Every element under the screen point that catches touches, the topmost first: later canvases
// before earlier ones, and within a canvas later in the hierarchy (drawn later) first. Elements
// under a canvas group that does not block touches, or outside a clipping mask, are left out.
std::vector<Graphic*> RaycastAll(Vector2 screenPoint);
}  // namespace UIRendering
