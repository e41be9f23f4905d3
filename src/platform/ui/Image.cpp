#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/Graphics.h"

void Image::Draw(const UIDrawArgs& args) {
    const Color tint = DrawColor(args.alpha);
    if (tint.a <= 0) return;
    Texture* texture = sprite && sprite->texture ? sprite->texture.get() : Texture::White().get();
    if (!texture) return;
    RectInt src = sprite ? sprite->rect : RectInt{0, 0, texture->width(), texture->height()};
    Rect dst = args.screenRect;
    if (preserveAspect && src.width > 0 && src.height > 0 && dst.width > 0 && dst.height > 0) {
        const float k = std::min(dst.width / src.width, dst.height / src.height);
        const float w = src.width * k, h = src.height * k;
        dst = {dst.x + (dst.width - w) / 2, dst.y + (dst.height - h) / 2, w, h};
    }
    if (type == Type::Filled) {
        const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
        if (fill <= 0) return;
        const int srcW = std::max(1, static_cast<int>(std::lround(src.width * fill)));
        if (fillOrigin == FillOrigin::Right) {
            src.x += src.width - srcW;
            dst.x += dst.width * (1 - fill);
        }
        src.width = srcW;
        dst.width *= fill;
    }
    const float angle = -args.layout.rotationZ;
    Graphics::DrawTexture(args.renderer, *texture, src, dst, tint, angle, {dst.width / 2, dst.height / 2});
}
