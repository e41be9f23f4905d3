#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/backend/PointerRouter.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

struct SdlBackendConfig {
    // Window size in screen points; shrunk to fit a smaller display, keeping its shape.
    int width = 540;
    int height = 960;
    std::string title = "Brindlemoor";
    bool vsync = true;
    bool resizable = true;
    bool sound = true;
};

// The game in a window: the accelerated renderer with vsync (the software renderer when there is
// none), frame times from the performance counter, the target frame rate kept when the display does
// not pace frames, mouse and touch both driving the primary pointer, and the app's life events.
class SdlBackend {
  public:
    SdlBackend() = default;
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Opens the window; a one-line message when it cannot (no display, no renderer).
    std::optional<std::string> Init(const SdlBackendConfig& config = {});
    // Runs frames until the window closes or RequestQuit.
    void Run();
    // One turn of the loop (events, a frame unless paused, drawing); false once quitting.
    bool RunOneFrame();
    // Ends the loop after this frame; onQuit runs now.
    void RequestQuit() { Quit(); }

    // The app goes to the background or is minimised (flush what must not be lost), comes back, or
    // is about to end.
    std::function<void()> onPause;
    std::function<void()> onResume;
    std::function<void()> onQuit;
    // The window gained (true) or lost (false) the focus; the game goes on either way.
    std::function<void(bool)> onFocusChanged;
    // The phone's back key or Escape.
    std::function<void()> onBack;

    bool softwareRenderer() const { return _software; }
    bool vsync() const { return _vsync; }
    bool paused() const { return _paused; }
    // Why there is no sound, when there is none.
    const std::string& soundError() const { return _soundError; }

  private:
    void Handle(const SDL_Event& e);
    void Pause();
    void Resume();
    void Quit();
    void UpdateScreenSize();
    // Once the screen is still: memory held only to draw the next frame sooner.
    void ReleaseIdleMemory();
    float PixelsPerPoint(bool horizontal) const;

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    bool _software = false;
    bool _vsync = false;
    bool _paused = false;
    bool _quit = false;
    bool _quitAnnounced = false;
    bool _started = false;
    PointerRouter _pointer;
    uint64_t _lastCounter = 0;
    // Seconds the loop last slept on purpose, with nothing due.
    float _idledFor = 0;
    // Frames in a row that changed nothing and had nothing due.
    int _stillFrames = 0;
    // Frames a second of the display, for pacing the frames that present nothing.
    int _refreshRate = 60;
    std::string _soundError;
};
