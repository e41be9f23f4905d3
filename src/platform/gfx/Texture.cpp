#include "platform/gfx/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "platform/gfx/SdlLibraries.h"
#include "platform/io/Resources.h"

namespace {
std::set<Texture*>& Live() {
    // Never destroyed: cached textures may still be released while statics are torn down at exit.
    static auto* live = new std::set<Texture*>();
    return *live;
}
std::map<std::string, std::shared_ptr<Texture>, std::less<>>& Cache() {
    // Cached textures leave Live() when the cache is destroyed at exit, so Live() must be made
    // first: statics are destroyed in the reverse order of their construction.
    Live();
    static std::map<std::string, std::shared_ptr<Texture>, std::less<>> cache;
    return cache;
}
}  // namespace

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return nullptr;
    SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_BLEND);
    auto texture = std::shared_ptr<Texture>(new Texture());
    texture->_surface = rgba;
    texture->_width = rgba->w;
    texture->_height = rgba->h;
    texture->_name = std::move(name);
    Live().insert(texture.get());
    return texture;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::filesystem::path& file, std::string* error) {
    SdlLibraries::EnsureImage();
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (!surface) {
        if (error) *error = "cannot load picture " + file.string() + ": " + IMG_GetError();
        return nullptr;
    }
    auto texture = FromSurface(surface, file.stem().string());
    if (!texture && error) *error = "cannot convert picture " + file.string() + ": " + SDL_GetError();
    return texture;
}

std::shared_ptr<Texture> Texture::Load(std::string_view resourcePath, std::string* error) {
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    auto texture = LoadFile(Resources::PathOf(resourcePath), error);
    if (texture) cache.emplace(std::string(resourcePath), texture);
    return texture;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const std::vector<uint32_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA8888);
    if (!surface) return nullptr;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(y) * width, width, row);
    }
    return FromSurface(surface, "pixels");
}

std::shared_ptr<Texture> Texture::RoundedRect(int width, int height, int radius) {
    width = std::max(1, width);
    height = std::max(1, height);
    const float r = static_cast<float>(std::clamp(radius, 0, std::min(width, height) / 2));
    std::vector<uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float coverage = 1;
            if (r > 0) {
                // Distance from the nearest corner circle's centre decides the edge's antialiasing.
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                const float cx = std::clamp(px, r, static_cast<float>(width) - r);
                const float cy = std::clamp(py, r, static_cast<float>(height) - r);
                const float d = std::hypot(px - cx, py - cy);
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

const std::shared_ptr<Texture>& Texture::White() {
    static std::shared_ptr<Texture> white = FromPixels(1, 1, {0xFFFFFFFFu});
    return white;
}

void Texture::UnloadUnused() {
    auto& cache = Cache();
    for (auto it = cache.begin(); it != cache.end();)
        it = it->second.use_count() == 1 ? cache.erase(it) : std::next(it);
}

Texture::~Texture() {
    Live().erase(this);
    if (_texture) SDL_DestroyTexture(_texture);
    if (_surface) SDL_FreeSurface(_surface);
}

SDL_Texture* Texture::Get(SDL_Renderer* renderer) {
    if (_texture && _renderer == renderer) return _texture;
    if (_texture) SDL_DestroyTexture(_texture);
    _texture = SDL_CreateTextureFromSurface(renderer, _surface);
    _renderer = _texture ? renderer : nullptr;
    if (_texture) SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_BLEND);
    return _texture;
}

void Texture::ForgetRenderer(SDL_Renderer* renderer) {
    for (Texture* t : Live()) {
        if (t->_renderer == renderer && t->_texture) {
            SDL_DestroyTexture(t->_texture);
            t->_texture = nullptr;
            t->_renderer = nullptr;
        }
    }
}
