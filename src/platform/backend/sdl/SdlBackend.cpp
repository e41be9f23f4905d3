#include "platform/backend/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/backend/web/WebPage.h"
#endif

#include "platform/audio/AudioDevice.h"
#include "platform/backend/EngineLoop.h"
#include "platform/backend/sdl/DisplayKind.h"
#include "platform/device/Screen.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Rect.h"
#include "platform/gfx/SdlLibraries.h"
#include "platform/gfx/Texture.h"

namespace {
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;
// A frame longer than this (a stall, a debugger stop) counts as this long, so nothing jumps ahead.
constexpr float kLongestFrame = 0.1f;
#ifndef __EMSCRIPTEN__
// The longest the loop sleeps with nothing due, so that a timer nobody announced is late by at most
// this much.
constexpr double kLongestIdle = 1.0;
// Frames with nothing to do before the loop starts sleeping.
constexpr int kStillFramesBeforeSleep = 10;
#endif

std::string NoDisplay(const std::string& why) {
    return "cannot start: no display to open the game window on (" + why + ")";
}

// SDL falls back to drivers that show nothing when it finds no display; the game would then run
// unseen at full speed. Those count only when asked for by name.
bool ShowsNothing(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                      std::strcmp(driver, "evdev") == 0);
}

bool HasEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// The video drivers that can show a window here, in SDL's order of preference: a desktop one only
// where its display is named (trying to reach a missing one prints noise of its own).
std::string DriversThatCanShowAWindow() {
    std::string list;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* name = SDL_GetVideoDriver(i);
        if (!name || ShowsNothing(name)) continue;
        if (std::strcmp(name, "x11") == 0 && !HasEnv("DISPLAY")) continue;
        if (std::strcmp(name, "wayland") == 0 && !HasEnv("WAYLAND_DISPLAY") && !HasEnv("XDG_RUNTIME_DIR"))
            continue;
        if (!list.empty()) list += ',';
        list += name;
    }
    return list;
}

// Why no desktop display answered, in the player's terms.
std::string WhyNoDesktopDisplay() {
    if (HasEnv("DISPLAY")) return std::string("the X display ") + std::getenv("DISPLAY") + " does not answer";
    if (HasEnv("WAYLAND_DISPLAY"))
        return std::string("the Wayland display ") + std::getenv("WAYLAND_DISPLAY") + " does not answer";
    return "neither DISPLAY nor WAYLAND_DISPLAY is set";
}
}  // namespace

SdlBackend::~SdlBackend() {
    if (_renderer) {
        Graphics::Invalidate();
        Texture::ForgetRenderer(_renderer);
        SDL_DestroyRenderer(_renderer);
    }
    if (_window) SDL_DestroyWindow(_window);
    if (_started) {
        AudioDevice::UseNull();
        SDL_QuitSubSystem(kSubsystems);
    }
}

std::optional<std::string> SdlBackend::Init(const SdlBackendConfig& config) {
    if (_started) return std::nullopt;
    // Touches are handled as touches; the mouse events SDL would make from them would count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool chosen = asked && *asked;
    if (!chosen) {
        const std::string drivers = DriversThatCanShowAWindow();
        if (drivers.empty()) return NoDisplay(WhyNoDesktopDisplay());
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    const int started = SDL_InitSubSystem(kSubsystems);
    if (!chosen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (started != 0) return NoDisplay(chosen ? SDL_GetError() : WhyNoDesktopDisplay());
    _started = true;
    if (const char* driver = SDL_GetCurrentVideoDriver(); !chosen && ShowsNothing(driver)) {
        SDL_QuitSubSystem(kSubsystems);
        _started = false;
        return NoDisplay(std::string("only the ") + driver + " driver answered, which shows nothing");
    }
    if (SDL_GetNumVideoDisplays() < 1) return NoDisplay(SDL_GetError());

    int width = std::max(1, config.width), height = std::max(1, config.height);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.w > 0) {
        const float fit = std::min({1.0f, 0.9f * usable.h / height, 0.9f * usable.w / width});
        width = std::max(1, static_cast<int>(width * fit));
        height = std::max(1, static_cast<int>(height * fit));
    }
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    _window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
    if (!_window) return NoDisplay(SDL_GetError());

    const Uint32 vsyncFlag = config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    const char* askedRenderer = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if ((askedRenderer && *askedRenderer) || DrawsOnGraphicsHardware(_window))
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | vsyncFlag);
    if (!_renderer) {
        // Straight into the window's pixels, not through an emulated graphics card.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!_renderer)
        return std::string("cannot start: no renderer for the game window (") + SDL_GetError() + ")";
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(_renderer, &info) == 0) {
        _software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // The software renderer claims vsync but presents as soon as asked: pace it ourselves.
        _vsync = !_software && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(_window, &mode) == 0 && mode.refresh_rate > 0)
        _refreshRate = mode.refresh_rate;
    Graphics::Invalidate();
#ifdef __EMSCRIPTEN__
    // The browser calls every frame; waiting in one would stop the whole page.
    _vsync = true;
    // A hidden page gets no frames, so SDL's own window events would only arrive once it is back:
    // pausing (and storing the record) cannot wait for them.
    emscripten_set_visibilitychange_callback(
        this, false, [](int, const EmscriptenVisibilityChangeEvent* e, void* self) -> EM_BOOL {
            auto* backend = static_cast<SdlBackend*>(self);
            if (e->hidden)
                backend->Pause();
            else
                backend->Resume();
            return false;
        });
#endif
    SdlLibraries::EnsureImage();
    float dpi = 0;
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0) Screen::dpi = dpi;
    UpdateScreenSize();

    if (config.sound) {
        if (auto error = AudioDevice::OpenMixer()) _soundError = *error;
    } else {
        _soundError = "sound switched off";
    }
    _lastCounter = SDL_GetPerformanceCounter();
    return std::nullopt;
}

void SdlBackend::UpdateScreenSize() {
    int w = 0, h = 0;
    if (_renderer && SDL_GetRendererOutputSize(_renderer, &w, &h) == 0 && w > 0 && h > 0) {
        Screen::width = w;
        Screen::height = h;
    }
}

float SdlBackend::PixelsPerPoint(bool horizontal) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(_window, &ww, &wh);
    if (horizontal) return ww > 0 ? static_cast<float>(Screen::width) / ww : 1;
    return wh > 0 ? static_cast<float>(Screen::height) / wh : 1;
}

void SdlBackend::Pause() {
    if (_paused) return;
    _paused = true;
    AudioDevice::PauseAll();
    if (onPause) onPause();
}

void SdlBackend::Resume() {
    if (!_paused) return;
    _paused = false;
    AudioDevice::ResumeAll();
    // The time spent away is no frame time.
    _lastCounter = SDL_GetPerformanceCounter();
    if (onResume) onResume();
}

void SdlBackend::Quit() {
    _quit = true;
    if (_quitAnnounced) return;
    _quitAnnounced = true;
    if (onQuit) onQuit();
}

void SdlBackend::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            Quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            Pause();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Resume();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    Pause();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    Resume();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (onFocusChanged) onFocusChanged(e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    UpdateScreenSize();
                    Graphics::Invalidate();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    // The window system lost what was shown.
                    Graphics::Invalidate();
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            _pointer.SetScale(PixelsPerPoint(true), PixelsPerPoint(false), Screen::width, Screen::height);
            if (e.type == SDL_MOUSEBUTTONDOWN)
                _pointer.MouseDown(e.button.x, e.button.y, e.button.which == SDL_TOUCH_MOUSEID);
            else
                _pointer.MouseUp(e.button.x, e.button.y, e.button.which == SDL_TOUCH_MOUSEID);
            break;
        case SDL_MOUSEMOTION:
            _pointer.SetScale(PixelsPerPoint(true), PixelsPerPoint(false), Screen::width, Screen::height);
            _pointer.MouseMove(e.motion.x, e.motion.y, e.motion.which == SDL_TOUCH_MOUSEID);
            break;
        case SDL_FINGERDOWN:
            _pointer.SetScale(PixelsPerPoint(true), PixelsPerPoint(false), Screen::width, Screen::height);
            _pointer.FingerDown(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
            break;
        case SDL_FINGERMOTION:
            _pointer.FingerMove(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
            break;
        case SDL_FINGERUP:
            _pointer.FingerUp(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            Graphics::Invalidate();
            break;
        case SDL_KEYDOWN:
            if ((e.key.keysym.sym == SDLK_AC_BACK || e.key.keysym.sym == SDLK_ESCAPE) && onBack) onBack();
            break;
        default:
            break;
    }
}

bool SdlBackend::RunOneFrame() {
    if (!_renderer || _quit) return false;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const auto frameStart = std::chrono::steady_clock::now();
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    if (_quit) return false;
    if (_paused) {
#ifndef __EMSCRIPTEN__
        // Nothing moves while away; wait for the app to come back without spinning.
        SDL_WaitEventTimeout(nullptr, 100);
#endif
        return true;
    }
#ifdef __EMSCRIPTEN__
    WebPage::BeforeFrame();
#endif
    const Uint64 now = SDL_GetPerformanceCounter();
    // After a wait the loop chose, the whole wait is game time: the timer it waited for is due.
    const float longest = std::max(kLongestFrame, _idledFor + kLongestFrame);
    const float dt =
        std::clamp(static_cast<float>(static_cast<double>(now - _lastCounter) / frequency), 0.0f, longest);
    _lastCounter = now;
    _idledFor = 0;
    EngineLoop::Frame(dt);
    // Only a changed picture is drawn and presented; a still screen costs next to nothing.
    const Graphics::Redraw redraw = Graphics::RenderFrameIfChanged(_renderer, _software);
    const bool presented = redraw.drawn;
    if (redraw.drawn && redraw.whole) {
        SDL_RenderPresent(_renderer);
    } else if (redraw.drawn) {
        // Only the changed areas go to the window.
        SDL_RenderFlush(_renderer);
        std::vector<SDL_Rect> rects;
        for (const RectInt& a : redraw.areas) rects.push_back({a.x, a.y, a.width, a.height});
        if (SDL_UpdateWindowSurfaceRects(_window, rects.data(), static_cast<int>(rects.size())) != 0)
            SDL_RenderPresent(_renderer);
    }

#ifdef __EMSCRIPTEN__
    WebPage::AfterFrame(presented);
    // The browser paces the frames itself.
    (void)frameStart;
#else
    const int fps = _vsync ? _refreshRate : Application::targetFrameRate;
    const double framePeriod = fps > 0 ? 1.0 / fps : 0;
    // A screen that changed keeps moving, and a held pointer may be dragging: frame after frame.
    // Otherwise nothing happens before the world's next timer or an input, so the loop sleeps
    // until whichever comes first.
    const float idle = presented || Input::GetMouseButton(0) ? 0 : World::Current().IdleTime();
    // A short pause between two moves (a tile landing before the next tap) is no reason to sleep.
    _stillFrames = idle > framePeriod ? _stillFrames + 1 : 0;
    if (_stillFrames == kStillFramesBeforeSleep + 1) ReleaseIdleMemory();
    if (_stillFrames > kStillFramesBeforeSleep) {
        const auto wakeAt = frameStart + std::chrono::duration<double>(std::min<double>(idle, kLongestIdle));
        const auto left = wakeAt - std::chrono::steady_clock::now();
        const int ms = static_cast<int>(std::ceil(std::chrono::duration<double, std::milli>(left).count()));
        if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
        _idledFor = static_cast<float>(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count());
        return !_quit;
    }
    // A presented frame waits for the display's refresh; any other one sleeps out the frame time.
    if (presented && _vsync) return !_quit;
    if (fps > 0) {
        std::this_thread::sleep_until(frameStart + std::chrono::nanoseconds(1000000000LL / fps));
    }
#endif
    return !_quit;
}

void SdlBackend::ReleaseIdleMemory() {
    // What is on screen is in the renderer; decoded pictures come back from their files when needed.
    Texture::ReleasePixels();
#ifdef __GLIBC__
    // Freed memory goes back to the system rather than waiting in the allocator for the next scene.
    malloc_trim(0);
#endif
}

void SdlBackend::Run() {
#ifdef __EMSCRIPTEN__
    // The browser owns the loop: it calls a frame each time it draws. This call does not return;
    // the objects of the caller stay as they are.
    emscripten_set_main_loop_arg(
        [](void* self) {
            if (!static_cast<SdlBackend*>(self)->RunOneFrame()) emscripten_cancel_main_loop();
        },
        this, 0, true);
#else
    while (RunOneFrame()) {
    }
#endif
    if (!_quitAnnounced && _quit) Quit();
}
