#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/Rect.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

// A picture. The GPU copy is made on first use by a renderer and dropped when that renderer goes
// away, so the same texture draws in the window and in headless screenshots. A picture read from a
// PNG file knows its size from the file at once but decodes its pixels only when they are first
// needed, and lets them go again when nothing has needed them for a while (the file still has them):
// pictures that are never shown cost no memory and no start-up time.
class Texture {
  public:
    // A picture below the assets folder ("sprites/tiles/Tile1.png"), cached by path.
    static std::shared_ptr<Texture> Load(std::string_view resourcePath, std::string* error = nullptr);
    static std::shared_ptr<Texture> LoadFile(const std::filesystem::path& file, std::string* error = nullptr);
    // Pixels as 0xRRGGBBAA, row after row from the top.
    static std::shared_ptr<Texture> FromPixels(int width, int height, const std::vector<uint32_t>& rgba);
    // A white shape with rounded corners (radius 0: a plain rectangle), antialiased; tinting gives it
    // its colour. Placeholders and panels are made this way.
    static std::shared_ptr<Texture> RoundedRect(int width, int height, int radius);
    // A shared 1 x 1 white texture.
    static const std::shared_ptr<Texture>& White();
    // Drops cached textures nobody else holds.
    static void UnloadUnused();

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    const std::string& name() const { return _name; }
    // Different for every texture ever made: pixels never change, so equal serials draw alike.
    uint64_t serial() const { return _serial; }

    // Engine side.
    SDL_Texture* Get(SDL_Renderer* renderer);
    // The pixels, decoded now if need be; none when the file cannot be decoded.
    SDL_Surface* surface();
    bool decoded() const { return _surface != nullptr; }
    // The drawing's frame count, which tells pixels and copies still in use from idle ones.
    static void SetFrame(uint64_t frame);
    // Called before a renderer is destroyed: its textures die with it.
    static void ForgetRenderer(SDL_Renderer* renderer);
    // Part of the picture resampled to width x height pixels with its colour multiplied by rgb, for
    // a renderer that copies pixels far faster than it scales them (and clips a copy exactly). Made
    // on the first call for that size and tint, kept while it is drawn. frame: the caller's frame
    // count, to tell copies still in use.
    // opaque (when given) receives the largest rectangle of the copy whose pixels are all opaque,
    // which may be copied without blending.
    SDL_Texture* Scaled(SDL_Renderer* renderer, const RectInt& src, int width, int height,
                        const uint8_t rgb[3], uint64_t frame, RectInt* opaque = nullptr);
    bool HasScaled(const RectInt& src, int width, int height, const uint8_t rgb[3]) const;
    // Lets go of every decoded picture that its file can give again (the screen is still: the
    // renderer has its own copies of what is shown).
    static void ReleasePixels();
    // Drops the copies not drawn since the given frame.
    static void DropScaledUnusedSince(uint64_t frame);
    // The colour of a 1 x 1 picture as 0xAARRGGBB (what its quads fill with).
    uint32_t OnlyPixel();
    // One pixel as 0xRRGGBBAA (the order FromPixels takes); 0 outside the picture.
    uint32_t PixelAt(int x, int y);
    // Takes ownership of the surface.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string name);

  private:
    struct ScaledCopy {
        int x, y, srcWidth, srcHeight, width, height;
        uint8_t rgb[3];
        RectInt opaque;
        SDL_Surface* surface = nullptr;
        SDL_Texture* texture = nullptr;
        SDL_Renderer* renderer = nullptr;
        uint64_t lastUsed = 0;
        bool Is(const RectInt& src, int w, int h, const uint8_t c[3]) const {
            return x == src.x && y == src.y && srcWidth == src.width && srcHeight == src.height &&
                   width == w && height == h && rgb[0] == c[0] && rgb[1] == c[1] && rgb[2] == c[2];
        }
    };
    void DropScaled(std::size_t index);
    Texture() = default;
    SDL_Surface* _surface = nullptr;
    SDL_Texture* _texture = nullptr;
    SDL_Renderer* _renderer = nullptr;
    int _width = 0, _height = 0;
    uint64_t _serial = 0;
    // Where the pixels can be read again; empty for pictures made in memory.
    std::filesystem::path _file;
    bool _decodeFailed = false;
    uint64_t _pixelsUsed = 0;
    // The drawing's frame count when the renderer's full-size copy was last drawn.
    uint64_t _textureUsed = 0;
    std::vector<ScaledCopy> _scaled;
    std::string _name;
};
