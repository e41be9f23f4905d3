#include "platform/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gfx/Graphics.h"
#include "platform/gfx/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"

namespace {
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else if (c != '\r')
            lines.back() += c;
    }
    return lines;
}

int Column(TextAnchor a) {
    return static_cast<int>(a) % 3;
}
int Row(TextAnchor a) {
    return static_cast<int>(a) / 3;
}
}  // namespace

Text::Text() {
    raycastTarget = false;
}
Text::~Text() = default;

bool Text::EnsureRendered(int pixelSize) {
    pixelSize = std::max(1, pixelSize);
    if (text == _renderedText && pixelSize == _renderedSize && bold == _renderedBold &&
        lineSpacing == _renderedSpacing && (_rendered || text.empty()))
        return _rendered != nullptr;
    _renderedText = text;
    _renderedSize = pixelSize;
    _renderedBold = bold;
    _renderedSpacing = lineSpacing;
    _rendered.reset();
    if (text.empty()) return false;
    TTF_Font* font = Font::Get(bold, pixelSize);
    if (!font) return false;
    ++_renderCount;
    const auto lines = Lines(text);
    const int skip = static_cast<int>(std::lround(TTF_FontLineSkip(font) * lineSpacing));
    const int lineHeight = TTF_FontHeight(font);
    std::vector<SDL_Surface*> rendered;
    int width = 1;
    for (const auto& line : lines) {
        SDL_Surface* s = line.empty()
                             ? nullptr
                             : TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
        rendered.push_back(s);
        if (s) width = std::max(width, s->w);
    }
    const int height = std::max(1, skip * static_cast<int>(lines.size() - 1) + lineHeight);
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (block) {
        SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
        for (std::size_t i = 0; i < rendered.size(); ++i) {
            SDL_Surface* s = rendered[i];
            if (!s) continue;
            const int col = Column(alignment);
            const int x = col == 0 ? 0 : col == 1 ? (width - s->w) / 2 : width - s->w;
            SDL_Rect at{x, static_cast<int>(i) * skip, s->w, s->h};
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(s, nullptr, block, &at);
        }
    }
    for (SDL_Surface* s : rendered)
        if (s) SDL_FreeSurface(s);
    _rendered = Texture::FromSurface(block, "text");
    return _rendered != nullptr;
}

Vector2 Text::preferredSize() {
    const Canvas* canvas = rectTransform() ? rectTransform()->canvas() : nullptr;
    const float scale = canvas ? canvas->scaleFactor() : 1;
    if (!EnsureRendered(static_cast<int>(std::lround(fontSize * scale)))) return {};
    return {_rendered->width() / scale, _rendered->height() / scale};
}

void Text::Draw(const UIDrawArgs& args) {
    const Color tint = DrawColor(args.alpha);
    if (tint.a <= 0 || text.empty()) return;
    // Rendered at the canvas scale; local scales (a button's press, a pop-up's opening) only stretch it.
    if (!EnsureRendered(static_cast<int>(std::lround(fontSize * args.layout.scaleFactor)))) return;
    const float sx = std::fabs(args.layout.frame.scale.x), sy = std::fabs(args.layout.frame.scale.y);
    const float w = _rendered->width() * sx, h = _rendered->height() * sy;
    const Rect& r = args.screenRect;
    const int col = Column(alignment), row = Row(alignment);
    const float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - w) / 2 : r.xMax() - w;
    const float y = row == 0 ? r.y : row == 1 ? r.y + (r.height - h) / 2 : r.yMax() - h;
    const Rect dst{x, y, w, h};
    Graphics::DrawTexture(args.renderer, *_rendered, {0, 0, _rendered->width(), _rendered->height()}, dst,
                          tint, -args.layout.rotationZ, {r.x + r.width / 2 - x, r.y + r.height / 2 - y});
}
