#include "platform/backend/web/WebPage.h"

#include <SDL.h>
#include <emscripten.h>

#include "platform/device/Screen.h"

// clang-format off
EM_JS(double, brindlemoor_page_safe_top, (), {
  return Module["brindlemoorPage"] ? Module["brindlemoorPage"].safeTop() : -1;
});
EM_JS(void, brindlemoor_page_first_frame, (), {
  if (Module["brindlemoorPage"]) Module["brindlemoorPage"].firstFrame();
});
// clang-format on

namespace {
bool shown = false;
}

// The page's back gesture: the same key a phone's back button sends, so that it does what the
// back button does.
extern "C" EMSCRIPTEN_KEEPALIVE void brindlemoor_back() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    e.key.keysym.sym = SDLK_AC_BACK;
    if (SDL_Window* window = SDL_GetKeyboardFocus()) e.key.windowID = SDL_GetWindowID(window);
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

void WebPage::BeforeFrame() {
    Screen::safeInsetTop = static_cast<float>(brindlemoor_page_safe_top());
}

void WebPage::AfterFrame(bool drawn) {
    if (shown || !drawn) return;
    shown = true;
    brindlemoor_page_first_frame();
}
