#include "platform/ui/Font.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include "platform/gfx/SdlLibraries.h"
#include "platform/io/FileRead.h"
#include "platform/io/MediaProblems.h"
#include "platform/io/Resources.h"

namespace {
struct Fonts {
    std::map<std::pair<bool, int>, TTF_Font*> open;
    std::set<bool> failed;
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
namespace {
TTF_Font* Open(const std::filesystem::path& path, int pixelSize, std::string& error) {
    // A font is opened by the library itself: only once it is known to be a file of a font's size.
    if (const FileRead::Result check = FileRead::Check(path, Resources::MaxMediaSize); !check) {
        error = "cannot open font " + path.string() + ": " + check.error;
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) error = "cannot open font " + path.string() + ": " + TTF_GetError();
    return font;
}
}  // namespace

TTF_Font* Get(bool bold, int pixelSize, std::string* error) {
    auto& fonts = All();
    const auto key = std::make_pair(bold, pixelSize);
    if (auto it = fonts.open.find(key); it != fonts.open.end()) return it->second;
    if (!SdlLibraries::EnsureTtf(error)) return nullptr;
    const char* name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    const auto path = Resources::PathOf(std::string("fonts/") + name);
    std::string why;
    TTF_Font* font = Open(path, pixelSize, why);
    if (!font) {
        // Said once a face, with what the game falls back on, so the texts still read.
        if (fonts.failed.insert(bold).second) MediaProblems::Report(why);
        if (error) *error = why;
#ifndef __EMSCRIPTEN__
        std::string also;
        font = Open(std::filesystem::path("/usr/share/fonts/truetype/dejavu") / name, pixelSize, also);
#endif
        if (!font) return nullptr;
    }
    fonts.open[key] = font;
    return font;
}
}  // namespace Font
