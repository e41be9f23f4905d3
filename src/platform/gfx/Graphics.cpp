#include "platform/gfx/Graphics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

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

// One step of a frame: a textured quad, or a change of the clipping rectangle.
struct Command {
    enum class Kind : uint8_t { Quad, Clip, NoClip };
    Kind kind = Kind::Quad;
    bool flipX = false, flipY = false;
    uint8_t tint[4] = {255, 255, 255, 255};
    Texture* texture = nullptr;
    // Pictures never change once made; a new one has a new serial even at a reused address.
    uint64_t serial = 0;
    RectInt src;
    Rect dst;
    float angle = 0;
    Vector2 pivot;
    SDL_Rect clip{};

    bool operator==(const Command& o) const {
        return kind == o.kind && flipX == o.flipX && flipY == o.flipY && std::equal(tint, tint + 4, o.tint) &&
               serial == o.serial && src == o.src && dst == o.dst && angle == o.angle && pivot == o.pivot &&
               clip.x == o.clip.x && clip.y == o.clip.y && clip.w == o.clip.w && clip.h == o.clip.h;
    }
};

struct Frame {
    int width = 0, height = 0;
    uint8_t background[3] = {0, 0, 0};
    std::vector<Command> commands;
    bool operator==(const Frame& o) const {
        return width == o.width && height == o.height &&
               std::equal(background, background + 3, o.background) && commands == o.commands;
    }
};

// Where DrawTexture and SetClip write while a frame is being written down.
std::vector<Command>* recording = nullptr;

struct Presented {
    SDL_Renderer* renderer = nullptr;
    Frame frame;
    bool invalid = true;
    long long skipped = 0;
};
Presented& Last() {
    static Presented last;
    return last;
}

// The drawing order of one sprite (SpriteRenderer::DrawsBefore), read once per frame rather than
// at every comparison of the sort.
struct SpriteKey {
    int layer;
    int order;
    uint64_t creation;
    SpriteRenderer* renderer;
    bool operator<(const SpriteKey& o) const {
        if (layer != o.layer) return layer < o.layer;
        if (order != o.order) return order < o.order;
        return creation < o.creation;
    }
};

std::vector<SpriteRenderer*> VisibleSprites() {
    static std::vector<SpriteKey> keys;
    keys.clear();
    for (SpriteRenderer* r : SpriteRenderer::All())
        if (r->IsVisible()) keys.push_back({r->sortingLayerID(), r->sortingOrder, r->creationIndex(), r});
    std::sort(keys.begin(), keys.end());
    std::vector<SpriteRenderer*> visible;
    visible.reserve(keys.size());
    for (const SpriteKey& k : keys) visible.push_back(k.renderer);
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

// Writes down what the frame shows: the sprites in drawing order through the main camera, the
// canvases placed among them.
void Record(SDL_Renderer* renderer, Frame& frame) {
    frame.commands.clear();
    frame.width = Screen::width;
    frame.height = Screen::height;
    const Camera* camera = Camera::main();
    const Color bg = camera ? camera->backgroundColor : Color::black();
    frame.background[0] = Byte(bg.r);
    frame.background[1] = Byte(bg.g);
    frame.background[2] = Byte(bg.b);
    recording = &frame.commands;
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
    recording = nullptr;
}

// How a frame is being drawn.
struct Pass {
    // A renderer that scales slowly: quads drawn at one size are copied from resampled pictures.
    bool software = false;
    // Every quad that would be scaled is copied (drawing inside an area, where SDL's scaled copy
    // does not clip exactly).
    bool alwaysResampled = false;
};

uint64_t executedFrames = 0;

// The pixel size of a quad drawn without scaling, turning or flipping.
struct Copy {
    int width = 0, height = 0;
};
std::optional<Copy> ResampledSize(const Command& q) {
    if (q.angle != 0 || q.flipX || q.flipY) return std::nullopt;
    const int w = static_cast<int>(std::lround(q.dst.width)), h = static_cast<int>(std::lround(q.dst.height));
    if (w <= 0 || h <= 0) return std::nullopt;
    const bool white = q.tint[0] == 255 && q.tint[1] == 255 && q.tint[2] == 255;
    if (w == q.src.width && h == q.src.height && white) return std::nullopt;
    // A picture blown up far past the screen is left to SDL rather than kept that large.
    if (static_cast<long long>(w) * h > 4ll * std::max(1, Screen::width) * std::max(1, Screen::height))
        return std::nullopt;
    return Copy{w, h};
}

bool FillsOnePixel(const Command& q) {
    return q.angle == 0 && q.texture->width() == 1 && q.texture->height() == 1 && q.src.width == 1 &&
           q.src.height == 1;
}

// Pictures drawn at the same size in two frames running, or twice in one, are worth a copy at
// that size; one that changes size every frame (a tween) is not.
struct Wanted {
    uint64_t serial;
    RectInt src;
    int width, height;
    uint8_t rgb[3];
    bool operator==(const Wanted& o) const {
        return serial == o.serial && src == o.src && width == o.width && height == o.height &&
               std::equal(rgb, rgb + 3, o.rgb);
    }
};
struct WantedHash {
    std::size_t operator()(const Wanted& w) const {
        std::size_t h = std::hash<uint64_t>()(w.serial);
        for (int v : {w.src.x, w.src.y, w.src.width, w.src.height, w.width, w.height,
                      w.rgb[0] << 16 | w.rgb[1] << 8 | w.rgb[2]})
            h = h * 1000003u ^ std::hash<int>()(v);
        return h;
    }
};
std::unordered_map<Wanted, int, WantedHash> wantedNow, wantedBefore;

RectInt Intersection(const RectInt& a, const RectInt& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool Overlap(const RectInt& a, const RectInt& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Empty(const RectInt& r) {
    return r.width <= 0 || r.height <= 0;
}

// The parts of a not covered by b (none to four rectangles) appended to out.
void AppendDifference(const RectInt& a, const RectInt& b, std::vector<RectInt>& out) {
    const RectInt i = Intersection(a, b);
    if (Empty(i)) {
        out.push_back(a);
        return;
    }
    const int ax1 = a.x + a.width, ay1 = a.y + a.height, ix1 = i.x + i.width, iy1 = i.y + i.height;
    if (i.y > a.y) out.push_back({a.x, a.y, a.width, i.y - a.y});
    if (iy1 < ay1) out.push_back({a.x, iy1, a.width, ay1 - iy1});
    if (i.x > a.x) out.push_back({a.x, i.y, i.x - a.x, i.height});
    if (ix1 < ax1) out.push_back({ix1, i.y, ax1 - ix1, i.height});
}

// What of area the covers leave showing; false when it breaks into too many pieces to be worth it.
template <class Covers>
bool Uncovered(const RectInt& area, const Covers& covers, std::vector<RectInt>& pieces) {
    pieces.assign(1, area);
    std::vector<RectInt> next;
    for (const RectInt& cover : covers) {
        if (!Overlap(cover, area)) continue;
        next.clear();
        for (const RectInt& piece : pieces) AppendDifference(piece, cover, next);
        std::swap(pieces, next);
        if (pieces.empty()) return true;
        if (pieces.size() > 48) return false;
    }
    return true;
}

// How a quad is drawn in a software pass: by SDL as it is, as a filled rectangle, or copied from a
// resampled picture; with the screen rectangle it covers and the part of it that hides what is
// below (empty when none).
struct Plan {
    enum class Way { Sdl, Fill, Copy };
    Way way = Way::Sdl;
    SDL_Texture* copy = nullptr;
    RectInt at, opaque, opaqueInCopy;
    SDL_Color fill{};
};

Plan MakePlan(SDL_Renderer* renderer, const Command& q, const Pass& pass) {
    Plan plan;
    if (FillsOnePixel(q)) {
        // A plain colour: a filled rectangle is exact and fast everywhere.
        const uint32_t p = q.texture->OnlyPixel();
        auto mul = [](uint32_t a, uint8_t b) { return static_cast<Uint8>((a * b + 127) / 255); };
        plan.way = Plan::Way::Fill;
        plan.fill = {mul((p >> 16) & 0xFF, q.tint[0]), mul((p >> 8) & 0xFF, q.tint[1]),
                     mul(p & 0xFF, q.tint[2]), mul(p >> 24, q.tint[3])};
        // Where SDL's software renderer puts a rectangle given in fractions.
        plan.at = {static_cast<int>(q.dst.x), static_cast<int>(q.dst.y), static_cast<int>(q.dst.width),
                   static_cast<int>(q.dst.height)};
        if (plan.fill.a == 255) plan.opaque = plan.at;
        return plan;
    }
    if (!pass.software) return plan;
    const auto size = ResampledSize(q);
    if (!size) return plan;
    const Wanted key{q.serial, q.src, size->width, size->height, {q.tint[0], q.tint[1], q.tint[2]}};
    const auto now = wantedNow.find(key);
    const bool worth = pass.alwaysResampled || (now != wantedNow.end() && now->second >= 2) ||
                       wantedBefore.count(key) != 0 ||
                       q.texture->HasScaled(q.src, size->width, size->height, key.rgb);
    if (!worth) return plan;
    plan.copy = q.texture->Scaled(renderer, q.src, size->width, size->height, key.rgb, executedFrames,
                                  &plan.opaqueInCopy);
    if (!plan.copy) return plan;
    plan.way = Plan::Way::Copy;
    plan.at = {static_cast<int>(std::lround(q.dst.x)), static_cast<int>(std::lround(q.dst.y)), size->width,
               size->height};
    const RectInt& o = plan.opaqueInCopy;
    if (q.tint[3] == 255 && !Empty(o)) plan.opaque = {plan.at.x + o.x, plan.at.y + o.y, o.width, o.height};
    return plan;
}

// Draws the planned quad, only its visible pieces when given.
void Draw(SDL_Renderer* renderer, const Command& q, const Plan& plan, const std::vector<RectInt>* visible) {
    const std::vector<RectInt> whole{plan.at};
    const std::vector<RectInt>& pieces = visible ? *visible : whole;
    switch (plan.way) {
        case Plan::Way::Fill: {
            SDL_SetRenderDrawBlendMode(renderer,
                                       plan.fill.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, plan.fill.r, plan.fill.g, plan.fill.b, plan.fill.a);
            for (const RectInt& r : pieces) {
                const SDL_Rect d{r.x, r.y, r.width, r.height};
                SDL_RenderFillRect(renderer, &d);
            }
            return;
        }
        case Plan::Way::Copy: {
            SDL_SetTextureAlphaMod(plan.copy, q.tint[3]);
            auto copy = [&](const RectInt& r) {
                if (Empty(r)) return;
                const SDL_Rect s{r.x - plan.at.x, r.y - plan.at.y, r.width, r.height};
                const SDL_Rect d{r.x, r.y, r.width, r.height};
                SDL_RenderCopy(renderer, plan.copy, &s, &d);
            };
            // The opaque middle is copied as it is; only what lies around it needs blending.
            const bool split = !Empty(plan.opaque) && 4ll * plan.opaque.width * plan.opaque.height >
                                                          1ll * plan.at.width * plan.at.height;
            std::vector<RectInt> edges;
            if (split) {
                SDL_SetTextureBlendMode(plan.copy, SDL_BLENDMODE_NONE);
                for (const RectInt& r : pieces) copy(Intersection(r, plan.opaque));
                for (const RectInt& r : pieces) AppendDifference(r, plan.opaque, edges);
            }
            SDL_SetTextureBlendMode(plan.copy, SDL_BLENDMODE_BLEND);
            for (const RectInt& r : split ? edges : pieces) copy(r);
            return;
        }
        case Plan::Way::Sdl:
            break;
    }
    SDL_Texture* tex = q.texture->Get(renderer);
    if (!tex) return;
    SDL_SetTextureColorMod(tex, q.tint[0], q.tint[1], q.tint[2]);
    SDL_SetTextureAlphaMod(tex, q.tint[3]);
    const SDL_Rect s{q.src.x, q.src.y, q.src.width, q.src.height};
    const SDL_FRect d{q.dst.x, q.dst.y, q.dst.width, q.dst.height};
    const int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
    if (q.angle == 0 && flip == 0) {
        SDL_RenderCopyF(renderer, tex, &s, &d);
    } else {
        const SDL_FPoint c{q.pivot.x, q.pivot.y};
        SDL_RenderCopyExF(renderer, tex, &s, &d, q.angle, &c, static_cast<SDL_RendererFlip>(flip));
    }
}

void Quad(SDL_Renderer* renderer, const Command& q, const Pass& pass = {}) {
    Draw(renderer, q, MakePlan(renderer, q, pass), nullptr);
}

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Counts this frame's wishes for resampled copies, before drawing it.
void CountWanted(const Frame& frame) {
    std::swap(wantedBefore, wantedNow);
    wantedNow.clear();
    for (const Command& q : frame.commands)
        if (q.kind == Command::Kind::Quad && !FillsOnePixel(q))
            if (const auto size = ResampledSize(q))
                ++wantedNow[{q.serial, q.src, size->width, size->height, {q.tint[0], q.tint[1], q.tint[2]}}];
}

void EndPass() {
    ++executedFrames;
    Texture::SetFrame(executedFrames);
    // Copies of pictures no longer drawn at that size go after a few seconds.
    if (executedFrames % 60 == 0 && executedFrames > 240)
        Texture::DropScaledUnusedSince(executedFrames - 240);
}

void Execute(SDL_Renderer* renderer, const Frame& frame) {
    Pass pass;
    pass.software = IsSoftware(renderer);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, frame.background[0], frame.background[1], frame.background[2], 255);
    if (!pass.software) {
        SDL_RenderClear(renderer);
        for (const Command& command : frame.commands) {
            if (command.kind == Command::Kind::Quad)
                Quad(renderer, command, pass);
            else
                SDL_RenderSetClipRect(renderer,
                                      command.kind == Command::Kind::Clip ? &command.clip : nullptr);
        }
        SDL_RenderSetClipRect(renderer, nullptr);
        EndPass();
        return;
    }
    // On the CPU every pixel costs: what opaque quads drawn later hide is not drawn at all.
    CountWanted(frame);
    const std::size_t n = frame.commands.size();
    std::vector<Plan> plans(n);
    std::vector<std::pair<std::size_t, RectInt>> covers;
    bool clipped = false;
    for (std::size_t i = 0; i < n; ++i) {
        const Command& q = frame.commands[i];
        if (q.kind != Command::Kind::Quad) {
            clipped = q.kind == Command::Kind::Clip;
            continue;
        }
        plans[i] = MakePlan(renderer, q, pass);
        if (!clipped && !Empty(plans[i].opaque)) covers.emplace_back(i, plans[i].opaque);
    }
    std::vector<RectInt> coverRects, pieces;
    const RectInt screen{0, 0, frame.width, frame.height};
    for (const auto& [i, r] : covers) coverRects.push_back(r);
    if (Uncovered(screen, coverRects, pieces)) {
        for (const RectInt& r : pieces) {
            const SDL_Rect d{r.x, r.y, r.width, r.height};
            SDL_RenderFillRect(renderer, &d);
        }
    } else {
        SDL_RenderClear(renderer);
    }
    std::size_t firstCover = 0;
    std::vector<RectInt> above;
    for (std::size_t i = 0; i < n; ++i) {
        const Command& q = frame.commands[i];
        if (q.kind != Command::Kind::Quad) {
            SDL_RenderSetClipRect(renderer, q.kind == Command::Kind::Clip ? &q.clip : nullptr);
            continue;
        }
        const Plan& plan = plans[i];
        while (firstCover < covers.size() && covers[firstCover].first <= i) ++firstCover;
        if (plan.way == Plan::Way::Sdl) {
            Draw(renderer, q, plan, nullptr);
            continue;
        }
        above.clear();
        for (std::size_t c = firstCover; c < covers.size(); ++c)
            if (Overlap(covers[c].second, plan.at)) above.push_back(covers[c].second);
        if (Uncovered(plan.at, above, pieces))
            Draw(renderer, q, plan, &pieces);
        else
            Draw(renderer, q, plan, nullptr);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    EndPass();
}

// The screen pixels a quad can touch, with a margin for rounding.
RectInt Bounds(const Command& q) {
    float x0 = q.dst.x, y0 = q.dst.y, x1 = q.dst.xMax(), y1 = q.dst.yMax();
    if (q.angle != 0) {
        // Any turn about the pivot stays inside the circle through the farthest corner.
        const float cx = q.dst.x + q.pivot.x, cy = q.dst.y + q.pivot.y;
        const float dx = std::max(std::fabs(x0 - cx), std::fabs(x1 - cx));
        const float dy = std::max(std::fabs(y0 - cy), std::fabs(y1 - cy));
        const float r = std::sqrt(dx * dx + dy * dy);
        x0 = cx - r;
        x1 = cx + r;
        y0 = cy - r;
        y1 = cy + r;
    }
    const int ix0 = static_cast<int>(std::floor(x0)) - 2, iy0 = static_cast<int>(std::floor(y0)) - 2;
    const int ix1 = static_cast<int>(std::ceil(x1)) + 2, iy1 = static_cast<int>(std::ceil(y1)) + 2;
    return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

RectInt Union(const RectInt& a, const RectInt& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The areas where two frames of the same steps differ, merged where they touch; false when the
// whole frame is better drawn again (other steps, other clipping, or most of the screen changed).
bool ChangedAreas(const Frame& before, const Frame& now, std::vector<RectInt>& areas) {
    areas.clear();
    if (before.width != now.width || before.height != now.height ||
        !std::equal(before.background, before.background + 3, now.background) ||
        before.commands.size() != now.commands.size())
        return false;
    const RectInt screen{0, 0, now.width, now.height};
    auto add = [&](RectInt r) {
        r = Intersection(r, screen);
        if (r.width <= 0 || r.height <= 0) return;
        // Whatever it touches joins it, until nothing more does.
        for (bool merged = true; merged;) {
            merged = false;
            for (std::size_t i = 0; i < areas.size(); ++i)
                if (Overlap(areas[i], r)) {
                    r = Union(r, areas[i]);
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(i));
                    merged = true;
                    break;
                }
        }
        areas.push_back(r);
    };
    for (std::size_t i = 0; i < now.commands.size(); ++i) {
        const Command& a = before.commands[i];
        const Command& b = now.commands[i];
        if (a == b) continue;
        if (a.kind != Command::Kind::Quad || b.kind != Command::Kind::Quad) return false;
        add(Bounds(a));
        add(Bounds(b));
        if (areas.size() > 32) return false;
    }
    long long changed = 0;
    for (const RectInt& r : areas) changed += static_cast<long long>(r.width) * r.height;
    if (changed * 2 >= static_cast<long long>(now.width) * now.height) return false;
    // Inside an area every scaled quad must be a copy of a resampled picture, which clips exactly.
    for (const Command& q : now.commands) {
        if (q.kind != Command::Kind::Quad || q.angle != 0 || q.flipX || q.flipY || FillsOnePixel(q)) continue;
        const bool scaled =
            std::lround(q.dst.width) != q.src.width || std::lround(q.dst.height) != q.src.height;
        if (!scaled || ResampledSize(q)) continue;
        for (const RectInt& r : areas)
            if (Overlap(Bounds(q), r)) return false;
    }
    return true;
}

// Draws the frame again inside one area only, over what is already there.
void ExecuteWithin(SDL_Renderer* renderer, const Frame& frame, const RectInt& area) {
    Pass pass;
    pass.software = true;
    pass.alwaysResampled = true;
    const SDL_Rect whole{area.x, area.y, area.width, area.height};
    SDL_RenderSetClipRect(renderer, &whole);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, frame.background[0], frame.background[1], frame.background[2], 255);
    SDL_RenderFillRect(renderer, &whole);
    RectInt clip = area;
    for (const Command& command : frame.commands) {
        switch (command.kind) {
            case Command::Kind::Quad:
                if (clip.width > 0 && clip.height > 0 && Overlap(Bounds(command), clip))
                    Quad(renderer, command, pass);
                break;
            case Command::Kind::Clip:
            case Command::Kind::NoClip: {
                clip =
                    command.kind == Command::Kind::Clip
                        ? Intersection(area, {command.clip.x, command.clip.y, command.clip.w, command.clip.h})
                        : area;
                const SDL_Rect r{clip.x, clip.y, clip.width, clip.height};
                SDL_RenderSetClipRect(renderer, &r);
                break;
            }
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    EndPass();
}

void Remember(SDL_Renderer* renderer, Frame& frame) {
    Presented& last = Last();
    last.renderer = renderer;
    std::swap(last.frame, frame);
    last.invalid = false;
}
}  // namespace

namespace Graphics {
void DrawTexture(SDL_Renderer* renderer, Texture& texture, const RectInt& src, const Rect& dst, Color tint,
                 float angle, Vector2 pivot, bool flipX, bool flipY) {
    Command q;
    q.texture = &texture;
    q.serial = texture.serial();
    q.src = src;
    q.dst = dst;
    q.tint[0] = Byte(tint.r);
    q.tint[1] = Byte(tint.g);
    q.tint[2] = Byte(tint.b);
    q.tint[3] = Byte(tint.a);
    q.angle = angle;
    q.pivot = pivot;
    q.flipX = flipX;
    q.flipY = flipY;
    if (recording)
        recording->push_back(q);
    else
        Quad(renderer, q);
}

void SetClip(SDL_Renderer* renderer, std::optional<Rect> clip) {
    Command c;
    c.kind = clip ? Command::Kind::Clip : Command::Kind::NoClip;
    if (clip) {
        const int x0 = static_cast<int>(std::floor(clip->x)), y0 = static_cast<int>(std::floor(clip->y));
        const int x1 = static_cast<int>(std::ceil(clip->xMax())),
                  y1 = static_cast<int>(std::ceil(clip->yMax()));
        c.clip = SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    if (recording)
        recording->push_back(c);
    else
        SDL_RenderSetClipRect(renderer, clip ? &c.clip : nullptr);
}

void RenderFrame(SDL_Renderer* renderer) {
    Frame frame;
    Record(renderer, frame);
    Execute(renderer, frame);
    Remember(renderer, frame);
}

Redraw RenderFrameIfChanged(SDL_Renderer* renderer, bool keepsPixels) {
    static Frame frame;
    Record(renderer, frame);
    Presented& last = Last();
    Redraw redraw;
    const bool comparable = !last.invalid && last.renderer == renderer;
    if (comparable && frame == last.frame) {
        ++last.skipped;
        return redraw;
    }
    redraw.drawn = true;
    if (comparable && keepsPixels && ChangedAreas(last.frame, frame, redraw.areas)) {
        for (const RectInt& area : redraw.areas) ExecuteWithin(renderer, frame, area);
    } else {
        redraw.whole = true;
        redraw.areas.clear();
        Execute(renderer, frame);
    }
    Remember(renderer, frame);
    return redraw;
}

void Invalidate() {
    Last().invalid = true;
}

long long SkippedFrames() {
    return Last().skipped;
}
}  // namespace Graphics
