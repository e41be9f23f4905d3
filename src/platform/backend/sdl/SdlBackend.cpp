#include "platform/backend/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include "platform/audio/AudioDevice.h"
#include "platform/backend/EngineLoop.h"
#include "platform/device/Screen.h"
#include "platform/engine/Time.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/SdlLibraries.h"
#include "platform/gfx/Texture.h"

namespace {
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;
// A frame longer than this (a stall, a debugger stop) counts as this long, so nothing jumps ahead.
constexpr float kLongestFrame = 0.1f;
}  // namespace

SdlBackend::~SdlBackend() {
    if (_renderer) {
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
    if (SDL_InitSubSystem(kSubsystems) != 0)
        return std::string("cannot start: no display to open the game window on (") + SDL_GetError() + ")";
    _started = true;
    if (SDL_GetNumVideoDisplays() < 1)
        return std::string("cannot start: no display to open the game window on (") + SDL_GetError() + ")";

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
    if (!_window)
        return std::string("cannot start: no display to open the game window on (") + SDL_GetError() + ")";

    const Uint32 vsyncFlag = config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | vsyncFlag);
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_renderer)
        return std::string("cannot start: no renderer for the game window (") + SDL_GetError() + ")";
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(_renderer, &info) == 0) {
        _software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // The software renderer claims vsync but presents as soon as asked: pace it ourselves.
        _vsync = !_software && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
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
    const Uint64 frameStart = SDL_GetPerformanceCounter();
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
    const Uint64 now = SDL_GetPerformanceCounter();
    const float dt = std::clamp(static_cast<float>(static_cast<double>(now - _lastCounter) / frequency), 0.0f,
                                kLongestFrame);
    _lastCounter = now;
    EngineLoop::Frame(dt);
    Graphics::RenderFrame(_renderer);
    SDL_RenderPresent(_renderer);

    const int fps = Application::targetFrameRate;
    if (!_vsync && fps > 0) {
        const double target = 1.0 / fps;
        double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
        // Sleep most of the rest, then spin the last millisecond for an even pace.
        if (target - elapsed > 0.002) SDL_Delay(static_cast<Uint32>((target - elapsed - 0.001) * 1000));
        while ((elapsed = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency) <
               target) {
        }
    }
    return !_quit;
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
