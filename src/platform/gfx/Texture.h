#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

// A picture in memory. The pixels stay on the CPU side; the GPU copy is made on first use by a
// renderer and dropped when that renderer goes away, so the same texture draws in the window and in
// headless screenshots.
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

    // Engine side.
    SDL_Texture* Get(SDL_Renderer* renderer);
    SDL_Surface* surface() const { return _surface; }
    // Called before a renderer is destroyed: its textures die with it.
    static void ForgetRenderer(SDL_Renderer* renderer);
    // Takes ownership of the surface.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string name);

  private:
    Texture() = default;
    SDL_Surface* _surface = nullptr;
    SDL_Texture* _texture = nullptr;
    SDL_Renderer* _renderer = nullptr;
    int _width = 0, _height = 0;
    std::string _name;
};
