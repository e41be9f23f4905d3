/*
 * Copies world sprites into the canvas pass at their place on the screen. Each Draw gathers the
 * visible sprites that sort above its canvas, puts them in the world's drawing order and projects
 * them through the main camera. Nothing is kept between draws, so moved or re-sorted sprites are
 * picked up the next time.
 */
#include "tutorial/RaisedSpritesGraphic.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/device/Screen.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/ui/Canvas.h"

namespace {
// The layer decides first and the order only within one layer; a sprite equal in both is not
// above.
bool SortsAbove(const SpriteRenderer& sprite, const Canvas& canvas) {
    const int spriteLayer = sprite.sortingLayerID(), canvasLayer = canvas.sortingLayerID();
    if (spriteLayer != canvasLayer) return spriteLayer > canvasLayer;
    return sprite.sortingOrder > canvas.sortingOrder;
}
}  // namespace

void RaisedSpritesGraphic::Draw(const UIDrawArgs& args) {
    const Camera* camera = Camera::main();
    const RectTransform* rt = rectTransform();
    const Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!camera || !canvas || camera->orthographicSize <= 0 || Screen::height <= 0) return;
    std::vector<SpriteRenderer*> raised;
    for (SpriteRenderer* r : SpriteRenderer::All())
        if (r->IsVisible() && SortsAbove(*r, *canvas)) raised.push_back(r);
    std::sort(raised.begin(), raised.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        return SpriteRenderer::DrawsBefore(*a, *b);
    });
    // The same placement as the world pass, so the copy lies exactly over the sprite.
    const float pixelsPerUnit = 1 / camera->worldPerPixel();
    for (SpriteRenderer* r : raised) {
        const Sprite& sprite = *r->sprite;
        const Transform& t = r->transform();
        const Vector3 scale = t.lossyScale();
        const Vector2 size = sprite.size();
        const float w = size.x * std::fabs(scale.x) * pixelsPerUnit;
        const float h = size.y * std::fabs(scale.y) * pixelsPerUnit;
        // Written as a negated test so that a NaN size is skipped too.
        if (!(w > 0) || !(h > 0)) continue;
        // A negative scale mirrors the sprite, so together with a set flip the two cancel out.
        const bool flipX = r->flipX != (scale.x < 0), flipY = r->flipY != (scale.y < 0);
        // With a width of 100 and a pivot of 0.25 this gives 25, or 75 when flipped.
        const float px = (flipX ? 1 - sprite.pivot.x : sprite.pivot.x) * w;
        // The sprite's pivot counts up from the bottom but py down from the top, so a pivot of 0
        // gives the full height.
        const float py = (1 - (flipY ? 1 - sprite.pivot.y : sprite.pivot.y)) * h;
        const Vector3 at = camera->WorldToScreenPoint(t.position());
        Color tint = r->color;
        tint.a *= args.alpha;
        Graphics::DrawTexture(args.renderer, *sprite.texture, sprite.rect, {at.x - px, at.y - py, w, h}, tint,
                              -t.rotationZ(), {px, py}, flipX, flipY);
    }
}
