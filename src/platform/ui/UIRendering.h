#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/ui/RectTransform.h"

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

// One element as it is drawn this frame, for tools that read the screen the way a player sees it.
struct Drawn {
    Graphic* graphic = nullptr;
    UILayout layout;
    Rect screenRect;
    // Canvas groups' alpha above and on it.
    float alpha = 1;
    bool blocksRaycasts = true;
    // The clipping masks' rectangle in screen pixels, if any.
    std::optional<Rect> clip;
};
// Every enabled element of the active canvases, in drawing order.
void ForEachDrawn(const std::function<void(const Drawn&)>& visit);
}  // namespace UIRendering
