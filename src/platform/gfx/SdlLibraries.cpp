/*
 * Starts each SDL helper library on the first call through a function-local static; later calls
 * reuse that outcome, so a failed start is not retried.
 */
#include "platform/gfx/SdlLibraries.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

namespace SdlLibraries {
void EnsureImage() {
    static const bool started = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    (void)started;
}

bool EnsureTtf(std::string* error) {
    static const bool started = TTF_WasInit() || TTF_Init() == 0;
    if (!started && error) *error = std::string("font library failed to start: ") + TTF_GetError();
    return started;
}
}  // namespace SdlLibraries
