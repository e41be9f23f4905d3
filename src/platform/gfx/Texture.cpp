/*
 * Makes pictures from files, memory or computed shapes and keeps up to three forms of each:
 * decoded pixels, a full-size renderer texture, and resampled, tinted copies. Drawing goes through
 * Get or Scaled, which call surface() when they need pixels, and that decodes the file again if
 * the pixels were let go. Live() lists the textures so that the static clean-up calls can reach
 * them, and SetFrame supplies the frame number that tells idle pixels and textures from used ones.
 * Stored pixels are ARGB8888, which the code that reads them directly relies on.
 */
#include "platform/gfx/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>

#include "platform/gfx/SdlLibraries.h"
#include "platform/io/FileRead.h"
#include "platform/io/MediaProblems.h"
#include "platform/io/Resources.h"

namespace {
// Raw pointers that own nothing: FromSurface and LoadFile enter a texture, and its destructor
// takes it out.
std::set<Texture*>& Live() {
    // Never destroyed: cached textures may still be released while statics are torn down at exit.
    static auto* live = new std::set<Texture*>();
    return *live;
}
// Returned by reference so that the makers can take a number and step it on at once. A number is
// not given out again when its texture dies.
uint64_t& SerialCounter() {
    static uint64_t next = 1;
    return next;
}

// Textures holding resampled copies.
std::set<Texture*>& WithScaled() {
    // Lets DropScaledUnusedSince visit just these textures. Scaled enters a texture, and
    // DropScaled removes it together with its last copy.
    static auto* with = new std::set<Texture*>();
    return *with;
}

// Which source pixels make one destination pixel, and how much each counts: the average of the
// covered pixels when shrinking (no pixel is skipped, so fine lines and edges stay), the linear
// blend of the two nearest when growing.
struct Taps {
    // For destination pixel o, first[o] is where its entries begin in weights and count[o] is how
    // many pairs follow.
    std::vector<int> first, count;
    // Pairs laid end to end: a weight, then the source pixel's index stored as a float. Pair k of
    // a destination pixel therefore starts 2 * k after its first entry.
    std::vector<float> weights;
    int widest = 0;
};

// Works on one axis, so Resample calls it once for columns and once for rows. The weights of a
// destination pixel add up to 1, which keeps the brightness. Both sizes must be above zero.
Taps MakeTaps(int source, int target) {
    Taps taps;
    taps.first.resize(static_cast<std::size_t>(target));
    taps.count.resize(static_cast<std::size_t>(target));
    const double scale = static_cast<double>(source) / target;
    for (int o = 0; o < target; ++o) {
        std::vector<std::pair<int, double>> w;
        if (scale > 1) {
            // Destination pixel o covers the source from a to b, and a source pixel counts by the
            // share of that span it fills. From 3 pixels to 2 the scale is 1.5: pixel 0 covers 0
            // to 1.5 and takes 2/3 of source pixel 0 and 1/3 of pixel 1.
            const double a = o * scale, b = (o + 1) * scale;
            for (int i = static_cast<int>(std::floor(a)); i < static_cast<int>(std::ceil(b)) && i < source;
                 ++i) {
                const double cover = std::min<double>(i + 1, b) - std::max<double>(i, a);
                if (cover > 0) w.emplace_back(i, cover / scale);
            }
        } else {
            // Pixel centres are lined up, not left edges. From 2 pixels to 4 the scale is 0.5:
            // pixel 1 has its centre at 0.25 and takes 0.75 of source pixel 0 and 0.25 of pixel 1.
            // Pixel 0 lands at -0.25, and the clamping below gives both its shares to source pixel
            // 0. At equal sizes t is 0 and the pixel is copied.
            const double centre = (o + 0.5) * scale - 0.5;
            const int i0 = static_cast<int>(std::floor(centre));
            const double t = centre - i0;
            w.emplace_back(std::clamp(i0, 0, source - 1), 1 - t);
            w.emplace_back(std::clamp(i0 + 1, 0, source - 1), t);
        }
        taps.first[static_cast<std::size_t>(o)] = static_cast<int>(taps.weights.size());
        taps.count[static_cast<std::size_t>(o)] = static_cast<int>(w.size());
        for (const auto& [i, weight] : w) {
            taps.weights.push_back(static_cast<float>(weight));
            taps.weights.push_back(static_cast<float>(i));
        }
    }
    return taps;
}

// Resamples with premultiplied alpha, so that the colour of transparent pixels does not bleed into
// the edges, then multiplies the colour as SDL's colour modulation would. Row by row: down the
// source rows first into one row of sums, then across it, so a large picture needs little memory.
SDL_Surface* Resample(SDL_Surface* from, const RectInt& src, int width, int height, const uint8_t rgb[3]) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    const Taps across = MakeTaps(src.width, width), down = MakeTaps(src.height, height);
    // Four sums for each source column: weighted alpha, then red, green and blue, each multiplied
    // by that alpha.
    std::vector<float> column(static_cast<std::size_t>(src.width) * 4);
    const float tr = rgb[0] / 255.0f, tg = rgb[1] / 255.0f, tb = rgb[2] / 255.0f;
    auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(std::lround(v), 0L, 255L)); };
    for (int y = 0; y < height; ++y) {
        std::fill(column.begin(), column.end(), 0.0f);
        const float* wy = down.weights.data() + down.first[static_cast<std::size_t>(y)];
        for (int k = 0; k < down.count[static_cast<std::size_t>(y)]; ++k) {
            const float weight = wy[2 * k];
            // Rows are found through pitch, which may be wider than the pixels. Nothing is checked
            // against the surface's edges, so src must lie inside it, and the surface must be
            // ARGB8888.
            const auto* row =
                reinterpret_cast<const uint32_t*>(
                    static_cast<const uint8_t*>(from->pixels) +
                    static_cast<std::ptrdiff_t>(src.y + static_cast<int>(wy[2 * k + 1])) * from->pitch) +
                src.x;
            for (int x = 0; x < src.width; ++x) {
                const uint32_t p = row[x];
                const float pa = static_cast<float>(p >> 24) * weight;
                float* c = column.data() + 4 * x;
                c[0] += pa;
                c[1] += pa * static_cast<float>((p >> 16) & 0xFF);
                c[2] += pa * static_cast<float>((p >> 8) & 0xFF);
                c[3] += pa * static_cast<float>(p & 0xFF);
            }
        }
        auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) +
                                               static_cast<std::ptrdiff_t>(y) * out->pitch);
        for (int x = 0; x < width; ++x) {
            float a = 0, r = 0, g = 0, b = 0;
            const float* wx = across.weights.data() + across.first[static_cast<std::size_t>(x)];
            for (int k = 0; k < across.count[static_cast<std::size_t>(x)]; ++k) {
                // The tap indices count from the left of src, as column does, because src.x was
                // already added to the row pointer.
                const float* c = column.data() + 4 * static_cast<int>(wx[2 * k + 1]);
                a += c[0] * wx[2 * k];
                r += c[1] * wx[2 * k];
                g += c[2] * wx[2 * k];
                b += c[3] * wx[2 * k];
            }
            // Dividing by the summed alpha undoes the premultiplying. A wholly transparent result
            // has no colour to recover, and 0 avoids dividing by zero.
            const float inv = a > 0 ? 1 / a : 0;
            to[x] = byte(a) << 24 | byte(r * inv * tr) << 16 | byte(g * inv * tg) << 8 | byte(b * inv * tb);
        }
    }
    return out;
}

// The largest rectangle of fully opaque pixels (heights of opaque columns row by row, and the
// largest rectangle under each row's histogram).
RectInt LargestOpaqueRectangle(SDL_Surface* surface) {
    const int w = surface->w, h = surface->h;
    // The extra last entry stays 0, so at x == w it closes every column still open on the stack.
    std::vector<int> height(static_cast<std::size_t>(w) + 1, 0);
    std::vector<int> stack;
    RectInt best;
    long long bestArea = 0;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                            static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < w; ++x) {
            int& column = height[static_cast<std::size_t>(x)];
            // Counts the unbroken run of opaque pixels that ends at this row; a pixel with alpha
            // below 255 starts it again at 0.
            column = (row[x] >> 24) == 255 ? column + 1 : 0;
        }
        stack.clear();
        for (int x = 0; x <= w; ++x) {
            const int hx = height[static_cast<std::size_t>(x)];
            // The stack holds columns of rising height. A lower or equal height at x ends the
            // rectangles of the taller ones, each reaching back to just after the column left
            // below it. With heights 2, 3, 1, x = 2 closes height 3 over one column (area 3), then
            // height 2 over two columns (area 4), which beats the 1 x 3 strip closed at the end.
            while (!stack.empty() && height[static_cast<std::size_t>(stack.back())] >= hx) {
                const int top = height[static_cast<std::size_t>(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                const long long area = static_cast<long long>(top) * (x - left);
                if (area > bestArea) {
                    bestArea = area;
                    // The rectangle's bottom row is y, so its top is y - top + 1.
                    best = {left, y - top + 1, x - left, top};
                }
            }
            stack.push_back(x);
        }
    }
    return best;
}

std::map<std::string, std::shared_ptr<Texture>, std::less<>>& Cache() {
    // Cached textures leave Live() when the cache is destroyed at exit, so Live() must be made
    // first: statics are destroyed in the reverse order of their construction.
    Live();
    // std::less<> lets Load search with a string_view without building a string first.
    static std::map<std::string, std::shared_ptr<Texture>, std::less<>> cache;
    return cache;
}
}  // namespace

// The surface passed in is freed even when the conversion fails, so the caller must not touch it
// afterwards. _file stays empty, which makes SetFrame and ReleasePixels leave these pixels alone:
// nothing could give them back.
std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return nullptr;
    SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_BLEND);
    // The constructor is private, so std::make_shared cannot reach it.
    auto texture = std::shared_ptr<Texture>(new Texture());
    texture->_surface = rgba;
    texture->_width = rgba->w;
    texture->_height = rgba->h;
    texture->_name = std::move(name);
    texture->_serial = SerialCounter()++;
    Live().insert(texture.get());
    return texture;
}

namespace {
// Set by SetFrame and stamped on a texture whenever its pixels or its full-size copy are asked
// for.
uint64_t currentFrame = 0;

uint32_t BigEndian32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// The size of a PNG picture, after checking that every chunk of the file is whole and unchanged
// (its CRC); an error message otherwise. Decoding is left for when the pixels are needed.
std::optional<std::pair<int, int>> PngSize(const std::string& data, std::string& why) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    if (data.size() < 8 || std::memcmp(bytes, signature, 8) != 0) return std::nullopt;
    std::size_t at = 8;
    int width = 0, height = 0;
    bool ended = false;
    while (!ended) {
        // A chunk has 12 bytes besides its data: length, type and checksum, 4 each. at never
        // passes the end of the data, so the subtraction cannot wrap round.
        if (data.size() - at < 12) {
            why = "the file is cut short";
            return std::nullopt;
        }
        const uint32_t length = BigEndian32(bytes + at);
        // Checked before the checksum is read, since the length comes from the file and could
        // point beyond the data.
        if (length > data.size() - at - 12) {
            why = "the file is cut short";
            return std::nullopt;
        }
        const unsigned char* type = bytes + at + 4;
        // The checksum covers the 4 type bytes and the data, but not the length.
        if (SDL_crc32(0, type, length + 4) != BigEndian32(type + 4 + length)) {
            why = "the file is damaged (a checksum does not match)";
            return std::nullopt;
        }
        // The first chunk must be the header, whose data begins with the width and the height, 4
        // bytes each.
        if (at == 8) {
            if (std::memcmp(type, "IHDR", 4) != 0 || length < 8) {
                why = "the file does not start with a picture header";
                return std::nullopt;
            }
            width = static_cast<int>(BigEndian32(type + 4));
            height = static_cast<int>(BigEndian32(type + 8));
        }
        ended = std::memcmp(type, "IEND", 4) == 0;
        at += 12 + length;
    }
    // Values too large for an int turn negative in the casts above and are caught here with zero.
    // The largest side accepted is 32768.
    if (width <= 0 || height <= 0 || width > 1 << 15 || height > 1 << 15) {
        why = "the picture has no sensible size";
        return std::nullopt;
    }
    return std::make_pair(width, height);
}

// Gives the caller a surface it must free, or null with error set when one was passed. The format
// and blend mode match what FromSurface produces.
SDL_Surface* Decode(const std::filesystem::path& file, std::string* error) {
    SdlLibraries::EnsureImage();
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        if (error) *error = "cannot load picture " + file.string() + ": " + IMG_GetError();
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        if (error) *error = "cannot convert picture " + file.string() + ": " + SDL_GetError();
        return nullptr;
    }
    SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_BLEND);
    return rgba;
}
}  // namespace

// A PNG file is read and checked in full, but only its size and path are kept; surface() decodes
// it later. Other formats are decoded at once and keep no path, so their pixels stay for the
// texture's whole life.
std::shared_ptr<Texture> Texture::LoadFile(const std::filesystem::path& file, std::string* error) {
    const FileRead::Result read = FileRead::Read(file, Resources::MaxMediaSize);
    if (!read) {
        if (error) *error = "cannot load picture " + file.string() + ": " + read.error;
        return nullptr;
    }
    const std::string* data = &read.bytes;
    std::string why;
    if (const auto size = PngSize(*data, why)) {
        auto texture = std::shared_ptr<Texture>(new Texture());
        texture->_width = size->first;
        texture->_height = size->second;
        texture->_name = file.stem().string();
        texture->_file = file;
        texture->_serial = SerialCounter()++;
        Live().insert(texture.get());
        return texture;
    }
    // A damaged PNG stops here and is not handed to SDL_image.
    if (!why.empty()) {
        if (error) *error = "cannot load picture " + file.string() + ": " + why;
        return nullptr;
    }
    // Not a PNG file: whatever SDL_image reads, read now.
    SDL_Surface* surface = Decode(file, error);
    if (!surface) return nullptr;
    return FromSurface(surface, file.stem().string());
}

// Also marks the pixels as used in this frame. The pointer stays owned by the texture, and a later
// SetFrame or ReleasePixels may free it, so it should not be kept across frames.
SDL_Surface* Texture::surface() {
    _pixelsUsed = currentFrame;
    if (_surface || _decodeFailed || _file.empty()) return _surface;
    std::string error;
    _surface = Decode(_file, &error);
    // The size was promised when the file was opened, and the bounds checks in Scaled and PixelAt
    // use it. A file replaced by one of another size therefore counts as a failed decode.
    if (_surface && (_surface->w != _width || _surface->h != _height)) {
        error = "cannot load picture " + _file.string() + ": its size changed since it was opened";
        SDL_FreeSurface(_surface);
        _surface = nullptr;
    }
    if (!_surface) {
        // Said once; the picture then draws as nothing.
        _decodeFailed = true;
        MediaProblems::Report(error);
    }
    return _surface;
}

void Texture::SetFrame(uint64_t frame) {
    currentFrame = frame;
    // Pixels of pictures read from files go when nothing has needed them for a few seconds, and so
    // does the renderer's full-size copy of one drawn only through resampled copies since; the
    // resampled copies stay.
    if (frame % 60 != 0 || frame < 240) return;
    for (Texture* t : Live()) {
        if (t->_file.empty()) continue;
        // Pixels last used at frame 100 are due after 340 and go at the next check, frame 360.
        if (t->_surface && t->_pixelsUsed + 240 < frame) {
            SDL_FreeSurface(t->_surface);
            t->_surface = nullptr;
        }
        if (t->_texture && t->_textureUsed + 240 < frame) {
            SDL_DestroyTexture(t->_texture);
            t->_texture = nullptr;
            t->_renderer = nullptr;
        }
    }
}

// Unlike SetFrame, this does not wait for the pixels to grow idle. Later calls that need them
// decode the file again.
void Texture::ReleasePixels() {
    for (Texture* t : Live()) {
        if (t->_file.empty()) continue;
        if (t->_surface) {
            SDL_FreeSurface(t->_surface);
            t->_surface = nullptr;
        }
        // A picture shown only through a resampled copy (a background at the window's size) needs
        // no full-size copy in the renderer.
        if (t->_texture && t->_textureUsed + 1 < currentFrame) {
            // Reached only when the copy was drawn in neither the current frame nor the one
            // before. Get makes it again if it is needed.
            SDL_DestroyTexture(t->_texture);
            t->_texture = nullptr;
            t->_renderer = nullptr;
        }
    }
}

// Callers asking for the same path share one texture. A failure is not cached, so the next call
// tries the file again and reports again.
std::shared_ptr<Texture> Texture::Load(std::string_view resourcePath, std::string* error) {
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    std::string why;
    auto texture = LoadFile(Resources::PathOf(resourcePath), &why);
    if (texture) {
        cache.emplace(std::string(resourcePath), texture);
    } else {
        MediaProblems::Report(why);
        if (error) *error = why;
    }
    return texture;
}

// Returns null for an empty size or too few pixels; extra values are ignored.
std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const std::vector<uint32_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA8888);
    if (!surface) return nullptr;
    for (int y = 0; y < height; ++y) {
        // Copied row by row because the surface's rows may be padded beyond width pixels.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(y) * width, width, row);
    }
    return FromSurface(surface, "pixels");
}

std::shared_ptr<Texture> Texture::RoundedRect(int width, int height, int radius) {
    width = std::max(1, width);
    height = std::max(1, height);
    // At most half the shorter side, so the corner circles fit and the lower limits in the clamps
    // below do not exceed the upper ones.
    const float r = static_cast<float>(std::clamp(radius, 0, std::min(width, height) / 2));
    std::vector<uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float coverage = 1;
            if (r > 0) {
                // Distance from the nearest corner circle's centre decides the edge's antialiasing.
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                // The nearest point of the inner rectangle. Away from the corners the pixel's
                // distance from it is at most r - 0.5, which gives full coverage.
                const float cx = std::clamp(px, r, static_cast<float>(width) - r);
                const float cy = std::clamp(py, r, static_cast<float>(height) - r);
                const float d = std::hypot(px - cx, py - cy);
                // The edge fades over one pixel. With r = 4, pixel (0, 0) is 4.95 from the centre
                // (4, 4) and gets 0; pixel (1, 0) is 4.30 away and gets 0.2, an alpha of 51.
                coverage = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
            }
            const auto alpha = static_cast<uint32_t>(std::lround(coverage * 255));
            pixels[static_cast<std::size_t>(y) * width + x] = 0xFFFFFF00u | alpha;
        }
    }
    auto texture = FromPixels(width, height, pixels);
    if (texture) texture->_name = "rounded";
    return texture;
}

// Made on the first call and held by the static from then on.
const std::shared_ptr<Texture>& Texture::White() {
    static std::shared_ptr<Texture> white = FromPixels(1, 1, {0xFFFFFFFFu});
    return white;
}

// A use count of 1 means that the cache is the sole owner; erasing the entry then runs the
// destructor. A later Load reads the file again.
void Texture::UnloadUnused() {
    auto& cache = Cache();
    for (auto it = cache.begin(); it != cache.end();)
        it = it->second.use_count() == 1 ? cache.erase(it) : std::next(it);
}

// Copies go from the last to the first so that erasing moves no others, and the last DropScaled
// also takes this texture out of WithScaled().
Texture::~Texture() {
    while (!_scaled.empty()) DropScaled(_scaled.size() - 1);
    Live().erase(this);
    if (_texture) SDL_DestroyTexture(_texture);
    if (_surface) SDL_FreeSurface(_surface);
}

// Holds a copy for one renderer at a time: asking with another replaces it. Null when the pixels
// cannot be had or the upload fails, and the next call tries again.
SDL_Texture* Texture::Get(SDL_Renderer* renderer) {
    _textureUsed = currentFrame;
    if (_texture && _renderer == renderer) return _texture;
    if (_texture) SDL_DestroyTexture(_texture);
    _texture = nullptr;
    // Pixels are asked for only when a copy must be made. Drawing an existing copy does not mark
    // them as used, so they can be let go while the picture is on screen.
    SDL_Surface* pixels = surface();
    if (!pixels) return nullptr;
    _texture = SDL_CreateTextureFromSurface(renderer, pixels);
    _renderer = _texture ? renderer : nullptr;
    if (_texture) SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_BLEND);
    return _texture;
}

// The entries in _scaled stay, without their texture, so Scaled can fill them again for a new
// renderer.
void Texture::ForgetRenderer(SDL_Renderer* renderer) {
    for (Texture* t : Live()) {
        if (t->_renderer == renderer && t->_texture) {
            SDL_DestroyTexture(t->_texture);
            t->_texture = nullptr;
            t->_renderer = nullptr;
        }
        for (ScaledCopy& copy : t->_scaled)
            if (copy.renderer == renderer && copy.texture) {
                SDL_DestroyTexture(copy.texture);
                copy.texture = nullptr;
                copy.renderer = nullptr;
            }
    }
}

// Makes nothing and does not count as a use. An entry is found even while it has no renderer
// texture.
bool Texture::HasScaled(const RectInt& src, int width, int height, const uint8_t rgb[3]) const {
    for (const ScaledCopy& copy : _scaled)
        if (copy.Is(src, width, height, rgb)) return true;
    return false;
}

// Finds or makes the copy for this part, size and tint, then makes sure the given renderer has it.
// The texture stays owned by the entry and lasts until the entry is dropped or another renderer
// asks for it.
SDL_Texture* Texture::Scaled(SDL_Renderer* renderer, const RectInt& src, int width, int height,
                             const uint8_t rgb[3], uint64_t frame, RectInt* opaque) {
    // Resample reads without checking bounds, so a part reaching outside the picture is refused
    // here.
    if (width <= 0 || height <= 0 || src.x < 0 || src.y < 0 || src.width <= 0 || src.height <= 0 ||
        src.x + src.width > _width || src.y + src.height > _height)
        return nullptr;
    ScaledCopy* copy = nullptr;
    for (ScaledCopy& c : _scaled)
        if (c.Is(src, width, height, rgb)) copy = &c;
    if (!copy) {
        SDL_Surface* pixels = surface();
        if (!pixels) return nullptr;
        SDL_Surface* surface = Resample(pixels, src, width, height, rgb);
        if (!surface) return nullptr;
        SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
        ScaledCopy made{src.x, src.y, src.width, src.height, width, height, {rgb[0], rgb[1], rgb[2]}, {}};
        made.surface = surface;
        // Measured now, while the pixels exist; the entry keeps the result after they are freed.
        // It is in the copy's own pixels, not the source's.
        made.opaque = LargestOpaqueRectangle(surface);
        _scaled.push_back(made);
        // Taken after push_back, which may move the entries.
        copy = &_scaled.back();
        WithScaled().insert(this);
    }
    copy->lastUsed = frame;
    if (opaque) *opaque = copy->opaque;
    if (!copy->texture || copy->renderer != renderer) {
        if (copy->texture) SDL_DestroyTexture(copy->texture);
        copy->texture = nullptr;
        copy->renderer = nullptr;
        if (!copy->surface) {
            // Its pixels went once the renderer had them; a new renderer needs them made again.
            SDL_Surface* pixels = surface();
            if (!pixels) return nullptr;
            copy->surface = Resample(pixels, src, width, height, rgb);
            if (!copy->surface) return nullptr;
            SDL_SetSurfaceBlendMode(copy->surface, SDL_BLENDMODE_BLEND);
        }
        copy->texture = SDL_CreateTextureFromSurface(renderer, copy->surface);
        copy->renderer = copy->texture ? renderer : nullptr;
        if (copy->texture) SDL_SetTextureBlendMode(copy->texture, SDL_BLENDMODE_BLEND);
    }
    // If the upload failed, the pixels are kept and the next call retries without resampling.
    if (copy->texture && copy->surface) {
        // The renderer keeps its own copy of the pixels.
        SDL_FreeSurface(copy->surface);
        copy->surface = nullptr;
    }
    return copy->texture;
}

// Later entries move down by one, so indices and pointers to them no longer hold after this call.
void Texture::DropScaled(std::size_t index) {
    ScaledCopy& copy = _scaled[index];
    if (copy.texture) SDL_DestroyTexture(copy.texture);
    if (copy.surface) SDL_FreeSurface(copy.surface);
    _scaled.erase(_scaled.begin() + static_cast<std::ptrdiff_t>(index));
    if (_scaled.empty()) WithScaled().erase(this);
}

void Texture::DropScaledUnusedSince(uint64_t frame) {
    // DropScaled may erase from WithScaled(), which would break a loop over the set itself, so a
    // list of its textures is walked instead. Each one's copies are then visited from the end,
    // because erasing shifts those behind. A copy last used at exactly the given frame stays.
    std::vector<Texture*> textures(WithScaled().begin(), WithScaled().end());
    for (Texture* t : textures)
        for (std::size_t i = t->_scaled.size(); i-- > 0;)
            if (t->_scaled[i].lastUsed < frame) t->DropScaled(i);
}

// Gives 0 for a picture of any other size or one that cannot be decoded, the same value as a fully
// transparent black pixel.
uint32_t Texture::OnlyPixel() {
    if (_width != 1 || _height != 1 || !surface()) return 0;
    return *static_cast<const uint32_t*>(_surface->pixels);
}

// May decode the file, and counts as a use of the pixels.
uint32_t Texture::PixelAt(int x, int y) {
    if (!surface() || x < 0 || y < 0 || x >= _width || y >= _height) return 0;
    const auto* row =
        static_cast<const uint8_t*>(_surface->pixels) + static_cast<std::ptrdiff_t>(y) * _surface->pitch;
    const uint32_t argb = reinterpret_cast<const uint32_t*>(row)[x];
    // Moves alpha from the top byte to the bottom: 0x80FF4020 becomes 0xFF402080.
    return (argb << 8) | (argb >> 24);
}
