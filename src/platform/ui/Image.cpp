/*
 * Draws a sprite, or a plain white texture tinted to a colour, into the element's screen
 * rectangle. Draw picks a source rectangle in texture pixels and a destination in screen pixels,
 * then adjusts the pair in turn for aspect, cropping and fill before one texture call. A sliced
 * sprite with a border leaves early for DrawSliced, which makes up to nine calls instead.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/Graphics.h"

void Image::Draw(const UIDrawArgs& args) {
    const Color tint = DrawColor(args.alpha);
    if (tint.a <= 0) return;
    Texture* texture = sprite && sprite->texture ? sprite->texture.get() : Texture::White().get();
    if (!texture) return;
    if (type == Type::Sliced && sprite) {
        const auto& b = sprite->border;
        // A sliced image whose borders are all zero falls through and is drawn like a simple one.
        if (b.left > 0 || b.right > 0 || b.top > 0 || b.bottom > 0) return DrawSliced(args, *texture, tint);
    }
    RectInt src = sprite ? sprite->rect : RectInt{0, 0, texture->width(), texture->height()};
    Rect dst = args.screenRect;
    if (preserveAspect && src.width > 0 && src.height > 0 && dst.width > 0 && dst.height > 0) {
        // The smaller ratio fits both sides: a 200x100 sprite in a 100x100 rectangle gets k 0.5,
        // so it is 100x50 and moves down 25.
        const float k = std::min(dst.width / src.width, dst.height / src.height);
        const float w = src.width * k, h = src.height * k;
        dst = {dst.x + (dst.width - w) / 2, dst.y + (dst.height - h) / 2, w, h};
    }
    if (cropToFill && src.width > 0 && src.height > 0 && dst.width > 0 && dst.height > 0) {
        // The larger ratio covers both sides: 200x100 into 100x100 gives k 1 and keeps 100x100
        // source pixels.
        const float k = std::max(dst.width / src.width, dst.height / src.height);
        const int w = std::min(src.width, static_cast<int>(std::lround(dst.width / k)));
        const int h = std::min(src.height, static_cast<int>(std::lround(dst.height / k)));
        const auto start = [](int size, int kept, float focus) {
            // Centres the kept part on the focus, then holds it inside the sprite. Keeping 100 of
            // 200, focus 0.5 starts at 50, while 0.1 gives -30 and is clamped to 0.
            return std::clamp(static_cast<int>(std::lround(focus * static_cast<float>(size) - kept / 2.0f)),
                              0, size - kept);
        };
        src = {src.x + start(src.width, w, cropFocus.x), src.y + start(src.height, h, cropFocus.y), w, h};
    }
    if (type == Type::Filled) {
        const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
        if (fill <= 0) return;
        // Source and destination shrink together, so the sprite is cut and not squeezed; at least
        // one source pixel stays for tiny fills.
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

void Image::DrawSliced(const UIDrawArgs& args, Texture& texture, Color tint) {
    const RectInt& s = sprite->rect;
    const auto& b = sprite->border;
    const Rect& d = args.screenRect;
    // Border size on screen: sprite pixels as canvas units, then the layout's scale.
    const float unit = 100 / sprite->pixelsPerUnit * args.layout.scaleFactor;
    // A 10-pixel border at 100 pixels per unit, scale factor 2 and frame scale 1 takes 20 screen
    // pixels. The absolute value keeps a mirrored element's borders positive.
    float l = b.left * unit * std::fabs(args.layout.frame.scale.x),
          r = b.right * unit * std::fabs(args.layout.frame.scale.x);
    float t = b.top * unit * std::fabs(args.layout.frame.scale.y),
          bo = b.bottom * unit * std::fabs(args.layout.frame.scale.y);
    // A rectangle smaller than its borders shrinks them alike.
    if (l + r > d.width && l + r > 0) {
        // Borders of 30 and 10 in a width of 20 get k 0.5 and become 15 and 5.
        const float k = d.width / (l + r);
        l *= k;
        r *= k;
    }
    if (t + bo > d.height && t + bo > 0) {
        const float k = d.height / (t + bo);
        t *= k;
        bo *= k;
    }
    // Four cut lines on each axis bound three columns and three rows; the arrays below hold their
    // screen positions.
    const int sx[4] = {s.x, s.x + b.left, s.x + s.width - b.right, s.x + s.width};
    const int sy[4] = {s.y, s.y + b.top, s.y + s.height - b.bottom, s.y + s.height};
    // Whole pixels, so neighbouring pieces meet without a seam at any scale.
    const float dx[4] = {std::round(d.x), std::round(d.x + l), std::round(d.xMax() - r),
                         std::round(d.xMax())};
    const float dy[4] = {std::round(d.y), std::round(d.y + t), std::round(d.yMax() - bo),
                         std::round(d.yMax())};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const RectInt src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            const Rect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            // Pieces without area are skipped, such as a side with no border or a middle squeezed
            // out by shrunk borders.
            if (src.width <= 0 || src.height <= 0 || dst.width <= 0 || dst.height <= 0) continue;
            Graphics::DrawTexture(args.renderer, texture, src, dst, tint);
        }
}
