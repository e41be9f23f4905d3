#include "platform/backend/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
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
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Rect.h"
#include "platform/gfx/SdlLibraries.h"
#include "platform/gfx/Texture.h"
#include "platform/io/Resources.h"

#include <SDL_image.h>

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

// The smallest window the game still reads in, in points.
constexpr int kSmallestWidth = 180;
constexpr int kSmallestHeight = 320;
// How much of a remembered window must lie on a display for it to open there again.
constexpr int kMustShow = 64;

// The key as the game names it, from the key's meaning in the keyboard layout (Ctrl+Z is the key
// that types z, wherever it is); none for keys the game does not answer.
std::optional<Key> KeyOf(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_PAGEUP:
            return Key::PageUp;
        case SDLK_PAGEDOWN:
            return Key::PageDown;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_PAUSE:
            return Key::Pause;
        default:
            return std::nullopt;
    }
}

bool Overlaps(const SDL_Rect& a, const SDL_Rect& b, int by) {
    return std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x) >= by &&
           std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y) >= by;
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
    if (_started) Device::ResetWindow();
    if (_handCursor) SDL_FreeCursor(_handCursor);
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
    // The click that brings the window to the front is a click in the game too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The desktop matches the window to its desktop entry (and so its icon) by this name.
    if (!config.appId.empty()) {
        ::setenv("SDL_VIDEO_X11_WMCLASS", config.appId.c_str(), 0);
        ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", config.appId.c_str(), 0);
    }
    _windowStateFile = config.windowStateFile;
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

    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (!OpenWindow(config, flags)) return NoDisplay(SDL_GetError());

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
    // The icon the window list and the task switcher show.
    if (SDL_Surface* icon = IMG_Load(Resources::PathOf("icon/brindlemoor-64.png").string().c_str())) {
        SDL_SetWindowIcon(_window, icon);
        SDL_FreeSurface(icon);
    }
    float dpi = 0;
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0) Screen::dpi = dpi;
    UpdateScreenSize();

    if (config.sound) {
        if (auto error = AudioDevice::OpenMixer()) _soundError = *error;
    } else {
        _soundError = "sound switched off";
    }
#ifndef __EMSCRIPTEN__
    // A page cannot close itself and has no window of its own to fill the screen with.
    Device::SetQuitHandler([this] { RequestQuit(); });
    Device::SetFullscreenHandler([this](bool fullscreen) { return SetFullscreen(fullscreen); });
#endif
    _handCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    Device::SetPointerShapeHandler([this](Device::PointerShape shape) {
        SDL_Cursor* cursor = shape == Device::PointerShape::Hand ? _handCursor : SDL_GetDefaultCursor();
        if (cursor) SDL_SetCursor(cursor);
    });
    _lastCounter = SDL_GetPerformanceCounter();
    return std::nullopt;
}

bool SdlBackend::OpenWindow(const SdlBackendConfig& config, uint32_t flags) {
    const int shapeW = std::max(1, config.width), shapeH = std::max(1, config.height);
    const std::optional<WindowPlace> remembered = ReadWindowPlace();
    // The display the window was last on, if it is still there; else the first.
    int display = 0;
    SDL_Rect usable{0, 0, 540, 960};
    bool haveUsable = false;
    if (remembered) {
        const SDL_Rect rect{remembered->x, remembered->y, remembered->width, remembered->height};
        for (int i = 0; i < SDL_GetNumVideoDisplays() && !haveUsable; ++i) {
            SDL_Rect bounds;
            if (SDL_GetDisplayUsableBounds(i, &bounds) == 0 && Overlaps(rect, bounds, kMustShow)) {
                display = i;
                usable = bounds;
                haveUsable = true;
            }
        }
    }
    const bool placeFits = haveUsable;
    if (!haveUsable)
        haveUsable = SDL_GetDisplayUsableBounds(display, &usable) == 0 && usable.w > 0 && usable.h > 0;

    // The largest window of the game's shape in the usable area.
    auto fitted = [&](int availW, int availH) {
        int h =
            std::max(1, std::min(availH, static_cast<int>(static_cast<long long>(availW) * shapeH / shapeW)));
        int w = std::max(1, static_cast<int>(static_cast<long long>(h) * shapeW / shapeH));
        return std::pair{w, h};
    };
    int x = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    int y = x;
    auto [width, height] = haveUsable ? fitted(usable.w, usable.h) : std::pair{540, 960};
    if (placeFits) {
        x = remembered->x;
        y = remembered->y;
        width = std::clamp(remembered->width, kSmallestWidth, std::max(kSmallestWidth, usable.w));
        height = std::clamp(remembered->height, kSmallestHeight, std::max(kSmallestHeight, usable.h));
    }
    _window = SDL_CreateWindow(config.title.c_str(), x, y, width, height, flags);
    if (!_window) return false;
    SDL_SetWindowMinimumSize(_window, kSmallestWidth, kSmallestHeight);
    // The window's frame is known only once the window is up; the frame must fit too.
    // The window manager tells it a moment after the window shows; a fifth of a second at most.
    int top = 0, left = 0, bottom = 0, right = 0;
    bool framed = false;
    for (int wait = 0; !placeFits && haveUsable && wait < 20 && !framed; ++wait) {
        SDL_PumpEvents();
        // Drivers that cannot tell (no window manager's frame to ask about) say so at once.
        if (SDL_GetWindowBordersSize(_window, &top, &left, &bottom, &right) != 0) break;
        framed = top + left + bottom + right > 0;
        if (!framed) SDL_Delay(10);
    }
    if (framed) {
        const auto [w, h] = fitted(usable.w - left - right, usable.h - top - bottom);
        SDL_SetWindowSize(_window, w, h);
        SDL_SetWindowPosition(_window, usable.x + (usable.w - w - left - right) / 2 + left,
                              usable.y + (usable.h - h - top - bottom) / 2 + top);
    }
    NoteWindowPlace();
    if (remembered && remembered->fullscreen && SetFullscreen(true)) Device::NoteFullscreen(true);

    return true;
}

std::filesystem::path SdlBackend::DefaultWindowStateFile() {
    namespace fs = std::filesystem;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        return fs::path(config) / "brindlemoor" / "window";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return fs::path(home) / ".config" / "brindlemoor" / "window";
    return {};
}

// One line: "window X Y WIDTH HEIGHT FULLSCREEN".
std::optional<SdlBackend::WindowPlace> SdlBackend::ReadWindowPlace() const {
    if (_windowStateFile.empty()) return std::nullopt;
    std::ifstream in(_windowStateFile);
    std::string word;
    WindowPlace place;
    int fullscreen = 0;
    if (!(in >> word >> place.x >> place.y >> place.width >> place.height >> fullscreen) || word != "window")
        return std::nullopt;
    if (place.width < kSmallestWidth || place.height < kSmallestHeight || place.width > 16384 ||
        place.height > 16384 || (fullscreen != 0 && fullscreen != 1))
        return std::nullopt;
    place.fullscreen = fullscreen == 1;
    return place;
}

void SdlBackend::NoteWindowPlace() {
    if (!_window) return;
    const Uint32 flags = SDL_GetWindowFlags(_window);
    _place.fullscreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
    // Full screen and maximised come back as such; the place kept is the one the window had before.
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    // The position asked for at opening is the frame's; the one reported is the inside's.
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(_window, &top, &left, nullptr, nullptr) != 0) top = left = 0;
    SDL_GetWindowPosition(_window, &_place.x, &_place.y);
    _place.x -= left;
    _place.y -= top;
    SDL_GetWindowSize(_window, &_place.width, &_place.height);
}

void SdlBackend::WriteWindowPlace() const {
    if (_windowStateFile.empty() || _place.width <= 0 || _place.height <= 0) return;
    std::error_code ec;
    std::filesystem::create_directories(_windowStateFile.parent_path(), ec);
    // Written beside and renamed over, so a crash never leaves half a line.
    const std::filesystem::path partial = _windowStateFile.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::trunc);
        out << "window " << _place.x << ' ' << _place.y << ' ' << _place.width << ' ' << _place.height << ' '
            << (_place.fullscreen ? 1 : 0) << '\n';
        if (!out) return;
    }
    std::filesystem::rename(partial, _windowStateFile, ec);
}

bool SdlBackend::SetFullscreen(bool fullscreen) {
    if (!_window) return false;
    if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
    _place.fullscreen = fullscreen;
    UpdateScreenSize();
    Graphics::Invalidate();
    return true;
}

void SdlBackend::HandleKey(const SDL_Event& e) {
    // Holding a key down does not repeat its action.
    if (e.key.repeat) return;
    const std::optional<Key> key = KeyOf(e.key.keysym.sym);
    if (!key) return;
    const Uint16 mod = e.key.keysym.mod;
    KeyChord chord{*key, 0};
    if (mod & KMOD_CTRL) chord.modifiers |= static_cast<uint8_t>(KeyModifier::Ctrl);
    if (mod & KMOD_SHIFT) chord.modifiers |= static_cast<uint8_t>(KeyModifier::Shift);
    if (mod & KMOD_ALT) chord.modifiers |= static_cast<uint8_t>(KeyModifier::Alt);
    Input::KeyDown(chord);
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
    NoteWindowPlace();
    WriteWindowPlace();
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
                    NoteWindowPlace();
                    break;
                case SDL_WINDOWEVENT_MOVED:
                    NoteWindowPlace();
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
            HandleKey(e);
            break;
        case SDL_MOUSEWHEEL: {
            const float notches =
                e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
            if (notches != 0) Input::Scroll(notches);
            break;
        }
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
