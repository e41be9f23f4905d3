#include "platform/gfx/Graphics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/device/Screen.h"
#include "platform/engine/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/gfx/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRendering.h"

namespace {
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

std::vector<SpriteRenderer*> VisibleSprites() {
    std::vector<SpriteRenderer*> visible;
    visible.reserve(SpriteRenderer::All().size());
    for (SpriteRenderer* r : SpriteRenderer::All())
        if (r->IsVisible()) visible.push_back(r);
    std::sort(visible.begin(), visible.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        return SpriteRenderer::DrawsBefore(*a, *b);
    });
    return visible;
}

// Sprites and canvases share the sorting layers: a canvas draws before a sprite when its layer comes
// first, or on the same layer when its order is lower; on a tie the sprite goes first.
bool CanvasDrawsBefore(const Canvas& canvas, const SpriteRenderer& sprite) {
    const int lc = canvas.sortingLayerID(), ls = sprite.sortingLayerID();
    if (lc != ls) return lc < ls;
    return canvas.sortingOrder < sprite.sortingOrder;
}

void DrawSprite(SDL_Renderer* renderer, const Camera& camera, SpriteRenderer* r) {
    const float pixelsPerUnit = 1 / camera.worldPerPixel();
    const Rect screen{0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    {
        const Sprite& sprite = *r->sprite;
        const Transform& t = r->transform();
        const Vector3 scale = t.lossyScale();
        const Vector2 worldSize = sprite.size();
        const float w = worldSize.x * std::fabs(scale.x) * pixelsPerUnit;
        const float h = worldSize.y * std::fabs(scale.y) * pixelsPerUnit;
        if (!(w > 0) || !(h > 0)) return;
        const bool flipX = r->flipX != (scale.x < 0), flipY = r->flipY != (scale.y < 0);
        // Pivot in pixels from the top-left of the drawn rectangle (sprite pivots count from the bottom).
        const float px = (flipX ? 1 - sprite.pivot.x : sprite.pivot.x) * w;
        const float py = (1 - (flipY ? 1 - sprite.pivot.y : sprite.pivot.y)) * h;
        const Vector3 at = camera.WorldToScreenPoint(t.position());
        const Rect dst{at.x - px, at.y - py, w, h};
        const float angle = -t.rotationZ();
        if (angle == 0 && !dst.Overlaps(screen)) return;
        Graphics::DrawTexture(renderer, *sprite.texture, sprite.rect, dst, r->color, angle, {px, py}, flipX,
                              flipY);
    }
}
}  // namespace

namespace Graphics {
void DrawTexture(SDL_Renderer* renderer, Texture& texture, const RectInt& src, const Rect& dst, Color tint,
                 float angle, Vector2 pivot, bool flipX, bool flipY) {
    SDL_Texture* tex = texture.Get(renderer);
    if (!tex) return;
    SDL_SetTextureColorMod(tex, Byte(tint.r), Byte(tint.g), Byte(tint.b));
    SDL_SetTextureAlphaMod(tex, Byte(tint.a));
    const SDL_Rect s{src.x, src.y, src.width, src.height};
    const SDL_FRect d{dst.x, dst.y, dst.width, dst.height};
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (angle == 0 && flip == 0) {
        SDL_RenderCopyF(renderer, tex, &s, &d);
    } else {
        const SDL_FPoint c{pivot.x, pivot.y};
        SDL_RenderCopyExF(renderer, tex, &s, &d, angle, &c, static_cast<SDL_RendererFlip>(flip));
    }
}

void SetClip(SDL_Renderer* renderer, std::optional<Rect> clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    const int x0 = static_cast<int>(std::floor(clip->x)), y0 = static_cast<int>(std::floor(clip->y));
    const int x1 = static_cast<int>(std::ceil(clip->xMax())), y1 = static_cast<int>(std::ceil(clip->yMax()));
    const SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(renderer, &r);
}

void RenderFrame(SDL_Renderer* renderer) {
    const Camera* camera = Camera::main();
    const Color bg = camera ? camera->backgroundColor : Color::black();
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
    SDL_RenderClear(renderer);
    std::vector<SpriteRenderer*> sprites;
    if (camera && camera->orthographicSize > 0 && Screen::height > 0) sprites = VisibleSprites();
    const std::vector<Canvas*> canvases = Canvas::RootsInDrawOrder();
    std::size_t c = 0;
    for (SpriteRenderer* sprite : sprites) {
        for (; c < canvases.size() && CanvasDrawsBefore(*canvases[c], *sprite); ++c)
            UIRendering::DrawCanvas(renderer, *canvases[c]);
        DrawSprite(renderer, *camera, sprite);
    }
    for (; c < canvases.size(); ++c) UIRendering::DrawCanvas(renderer, *canvases[c]);
    SDL_RenderSetClipRect(renderer, nullptr);
}
}  // namespace Graphics
