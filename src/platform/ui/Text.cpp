/*
 * Lays out a string, renders it in white to a texture, and draws that texture tinted and
 * stretched. Draw and preferredSize both go through EnsureRendered, which compares the request
 * with the previous one, picks a font size, and calls Render only when the resulting Key differs.
 * Measure wraps and sizes the text for the best-fit search as well as for the final picture, so
 * both follow the same line breaks. _rendered is null after a failure, so callers use it only when
 * EnsureRendered returned true.
 */
#include "platform/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/gfx/Graphics.h"
#include "platform/gfx/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"

namespace {
std::vector<std::string> SplitLines(const std::string& text) {
    // Starting with one line means empty text still gives one empty line, and a newline at the end
    // adds an empty last line.
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else if (c != '\r')
            lines.back() += c;
    }
    return lines;
}

int Width(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Greedy breaks between words; a single word wider than the line stays whole.
std::vector<std::string> Wrap(TTF_Font* font, const std::vector<std::string>& lines, int width) {
    if (width <= 0) return lines;
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        std::string current;
        std::size_t i = 0;
        bool any = false;
        // The <= also takes the empty word of an empty line or after a trailing space. At the last
        // word, space equals line.size(), so i steps past the end and the loop stops.
        while (i <= line.size()) {
            const std::size_t space = std::min(line.find(' ', i), line.size());
            const std::string word = line.substr(i, space - i);
            const std::string candidate = current.empty() ? word : current + " " + word;
            // A word is never tested on its own: with current empty it is accepted at any width,
            // which also avoids pushing an empty line before it.
            if (!current.empty() && Width(font, candidate) > width) {
                out.push_back(current);
                current = word;
            } else {
                current = candidate;
            }
            any = true;
            i = space + 1;
        }
        if (any || line.empty()) out.push_back(current);
    }
    return out;
}

struct Block {
    std::vector<std::string> lines;
    int width = 0, height = 0, skip = 0;
};

Block Measure(TTF_Font* font, const std::string& text, float lineSpacing, int wrapWidth) {
    Block b;
    b.lines = Wrap(font, SplitLines(text), wrapWidth);
    b.skip = static_cast<int>(std::lround(TTF_FontLineSkip(font) * lineSpacing));
    // The last line counts with the full font height, the others with the line skip: 3 lines with
    // skip 40 and font height 45 give 2 * 40 + 45 = 125. At least 1, so that the surface has a
    // size.
    b.height = std::max(1, b.skip * static_cast<int>(b.lines.size() - 1) + TTF_FontHeight(font));
    b.width = 1;
    for (const auto& l : b.lines) b.width = std::max(b.width, Width(font, l));
    return b;
}

// Column and Row depend on TextAnchor listing three columns per row, left to right and top to
// bottom: MiddleRight is 5, so column 5 % 3 = 2 and row 5 / 3 = 1.
int Column(TextAnchor a) {
    return static_cast<int>(a) % 3;
}
int Row(TextAnchor a) {
    return static_cast<int>(a) / 3;
}
}  // namespace

Text::Text() {
    // RaycastAll skips graphics that are no raycast target, so a label lets presses through to the
    // control behind it.
    raycastTarget = false;
}
Text::~Text() = default;

bool Text::Render(const Key& key) {
    // Dropped first, so that every early return below leaves no stale picture of the previous key.
    _rendered.reset();
    if (key.text.empty()) return false;
    TTF_Font* font = Font::Get(key.bold, key.pixelSize);
    if (!font) return false;
    ++_renderCount;
    const Block block = Measure(font, key.text, key.lineSpacing, key.wrapWidth);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, block.width, block.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    // Transparent white rather than transparent black: if the picture is filtered while stretched,
    // glyph edges do not pick up a dark fringe.
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 0));
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
        if (block.lines[i].empty()) continue;
        SDL_Surface* line =
            TTF_RenderUTF8_Blended(font, block.lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (!line) continue;
        const int col = Column(key.alignment);
        const int x = col == 0 ? 0 : col == 1 ? (block.width - line->w) / 2 : block.width - line->w;
        SDL_Rect at{x, static_cast<int>(i) * block.skip, line->w, line->h};
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(line, nullptr, surface, &at);
        SDL_FreeSurface(line);
    }
    _rendered = Texture::FromSurface(surface, "text");
    return _rendered != nullptr;
}

bool Text::SameAsAsked(float scaleFactor, Vector2 rectPixels) const {
    const Asked& a = _asked;
    // Every field that EnsureRendered reads must be compared here, or a change to it would go
    // unnoticed. The text comes last, so a changed number or flag settles the answer before the
    // longer comparison.
    return _haveAsked && a.fontSize == fontSize && a.bestFitMinSize == bestFitMinSize && a.bold == bold &&
           a.wrap == wrap && a.bestFit == bestFit && a.lineSpacing == lineSpacing &&
           a.scaleFactor == scaleFactor && a.rectPixels == rectPixels && a.alignment == alignment &&
           a.text == text;
}

bool Text::EnsureRendered(float scaleFactor, Vector2 rectPixels) {
    // A failed result is kept too: the same request returns false without another attempt.
    if (SameAsAsked(scaleFactor, rectPixels)) return _rendered != nullptr;
    _asked = {text,    fontSize,    bestFitMinSize, bold,       wrap,
              bestFit, lineSpacing, scaleFactor,    rectPixels, alignment};
    _haveAsked = true;
    Key key;
    key.text = text;
    key.bold = bold;
    key.lineSpacing = lineSpacing;
    key.alignment = alignment;
    // At least 1, because Wrap takes 0 to mean no wrapping.
    key.wrapWidth = wrap ? std::max(1, static_cast<int>(rectPixels.x)) : 0;
    int size = std::max(1, fontSize);
    if (bestFit && !text.empty()) {
        // The largest size from fontSize down that fits the rectangle.
        const int smallest = std::clamp(bestFitMinSize, 1, size);
        // With fontSize 40 and bestFitMinSize 10 this measures 40 down to 11 and settles on 10
        // unmeasured, so text that fits at no size may still overflow. The text is wrapped anew at
        // each size.
        for (; size > smallest; --size) {
            TTF_Font* font = Font::Get(bold, std::max(1, static_cast<int>(std::lround(size * scaleFactor))));
            if (!font) break;
            const Block b = Measure(font, text, lineSpacing, key.wrapWidth);
            if (b.width <= rectPixels.x + 0.5f && b.height <= rectPixels.y + 0.5f) break;
        }
    }
    _drawnFontSize = size;
    key.pixelSize = std::max(1, static_cast<int>(std::lround(size * scaleFactor)));
    // A different request can end in the same picture: without best fit, a new rectangle height
    // changes the request but not the key.
    if (_haveKey && key == _key) return _rendered != nullptr;
    _key = key;
    _haveKey = true;
    return Render(key);
}

Vector2 Text::preferredSize() {
    const UILayout layout = RectTransform::LayoutOf(gameObject());
    const float scale = layout.scaleFactor > 0 ? layout.scaleFactor : 1;
    const Vector2 rect{layout.rect.width * scale, layout.rect.height * scale};
    if (!EnsureRendered(scale, rect)) return {};
    // Back from pixels to canvas units: a picture 300 pixels wide at scale 1.5 is 200 units.
    return {_rendered->width() / scale, _rendered->height() / scale};
}

void Text::Draw(const UIDrawArgs& args) {
    const Color tint = DrawColor(args.alpha);
    if (tint.a <= 0 || text.empty()) return;
    // Rendered at the canvas scale; local scales (a button's press, a pop-up's opening) only stretch it.
    const float k = args.layout.scaleFactor;
    if (!EnsureRendered(k, {args.layout.rect.width * k, args.layout.rect.height * k})) return;
    const float sx = std::fabs(args.layout.frame.scale.x), sy = std::fabs(args.layout.frame.scale.y);
    const float w = _rendered->width() * sx, h = _rendered->height() * sy;
    const Rect& r = args.screenRect;
    const int col = Column(alignment), row = Row(alignment);
    const float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - w) / 2 : r.xMax() - w;
    const float y = row == 0 ? r.y : row == 1 ? r.y + (r.height - h) / 2 : r.yMax() - h;
    // The last argument is the rectangle's centre measured from the picture's corner: for a
    // rectangle from 100 to 300 and a right-aligned picture 60 wide at x 240, its x is 200 - 240 =
    // -40.
    Graphics::DrawTexture(args.renderer, *_rendered, {0, 0, _rendered->width(), _rendered->height()},
                          {x, y, w, h}, tint, -args.layout.rotationZ,
                          {r.x + r.width / 2 - x, r.y + r.height / 2 - y});
}
