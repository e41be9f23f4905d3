#include "platform/ui/Font.h"

#include <SDL_ttf.h>

#include <map>
#include <utility>

#include "platform/gfx/SdlLibraries.h"
#include "platform/io/Resources.h"

namespace {
struct Fonts {
    std::map<std::pair<bool, int>, TTF_Font*> open;
    ~Fonts() {
        for (auto& [key, font] : open) TTF_CloseFont(font);
        if (TTF_WasInit()) TTF_Quit();
    }
};
Fonts& All() {
    static Fonts fonts;
    return fonts;
}
}  // namespace

namespace Font {
TTF_Font* Get(bool bold, int pixelSize, std::string* error) {
    auto& fonts = All();
    const auto key = std::make_pair(bold, pixelSize);
    if (auto it = fonts.open.find(key); it != fonts.open.end()) return it->second;
    if (!SdlLibraries::EnsureTtf(error)) return nullptr;
    const auto path = Resources::PathOf(bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf");
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        if (error) *error = "cannot open font " + path.string() + ": " + TTF_GetError();
        return nullptr;
    }
    fonts.open[key] = font;
    return font;
}
}  // namespace Font
