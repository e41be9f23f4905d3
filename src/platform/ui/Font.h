#pragma once
#include <string>

typedef struct _TTF_Font TTF_Font;

// The game's two faces at any pixel size, opened once and kept for the run.
namespace Font {
// None when the font file cannot be opened; error says why.
TTF_Font* Get(bool bold, int pixelSize, std::string* error = nullptr);
}  // namespace Font
