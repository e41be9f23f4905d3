/*
 * Builds sprites over shared textures. The makers for files, shapes and panels all end up in
 * Create, which checks the input, and they return null when the texture or the sprite cannot be
 * made. Afterwards they change just the name and, for a panel, the border.
 */
#include "platform/gfx/Sprite.h"

#include <algorithm>
#include <filesystem>

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, RectInt rect, float pixelsPerUnit,
                                       Vector2 pivot) {
    // A scale of zero or less is refused because size() divides by it.
    if (!texture || pixelsPerUnit <= 0) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = texture->name();
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->pivot = pivot;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view resourcePath, float pixelsPerUnit, std::string* error) {
    auto texture = Texture::Load(resourcePath, error);
    if (!texture) return nullptr;
    auto sprite = Create(texture, {0, 0, texture->width(), texture->height()}, pixelsPerUnit);
    if (sprite) sprite->name = std::filesystem::path(resourcePath).stem().string();
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Shape(int widthPixels, int heightPixels, float pixelsPerUnit,
                                      int cornerRadiusPixels) {
    auto texture = Texture::RoundedRect(widthPixels, heightPixels, cornerRadiusPixels);
    if (!texture) return nullptr;
    auto sprite = Create(texture, {0, 0, texture->width(), texture->height()}, pixelsPerUnit);
    if (sprite) sprite->name = "shape";
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Panel(int cornerRadiusPixels, float pixelsPerUnit) {
    const int r = std::max(1, cornerRadiusPixels);
    // Two pixels remain between the corners for stretching: r = 8 gives an 18 x 18 picture with 8
    // kept at each edge and 2 x 2 in the middle.
    auto sprite = Shape(2 * r + 2, 2 * r + 2, pixelsPerUnit, r);
    if (sprite) {
        sprite->name = "panel";
        sprite->border = {r, r, r, r};
    }
    return sprite;
}
