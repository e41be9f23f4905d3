#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/backend/PointerRouter.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Cursor;
union SDL_Event;

struct SdlBackendConfig {
    // The window's shape; it opens at the largest size of that shape that fits the display's usable
    // area (without the panels and the window's frame), unless the window state says otherwise.
    int width = 9;
    int height = 16;
    // Where the window's place, size and full-screen state are kept between launches; none: not kept.
    std::filesystem::path windowStateFile;
    std::string title = "Brindlemoor";
    // The desktop's name for the program (its window class), which its desktop entry carries too.
    std::string appId;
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

    // Where the window state is kept for this user: the configuration folder, not the saved game's.
    static std::filesystem::path DefaultWindowStateFile();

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
    void HandleKey(const SDL_Event& e);
    bool SetFullscreen(bool fullscreen);
    // Window state: read before the window opens, noted as it moves, written when the game ends.
    struct WindowPlace {
        int x = 0, y = 0, width = 0, height = 0;
        bool fullscreen = false;
    };
    std::optional<WindowPlace> ReadWindowPlace() const;
    void NoteWindowPlace();
    void WriteWindowPlace() const;
    bool OpenWindow(const SdlBackendConfig& config, uint32_t flags);

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    bool _software = false;
    bool _vsync = false;
    bool _paused = false;
    bool _quit = false;
    bool _quitAnnounced = false;
    bool _started = false;
    PointerRouter _pointer;
    std::filesystem::path _windowStateFile;
    WindowPlace _place;
    SDL_Cursor* _handCursor = nullptr;
    uint64_t _lastCounter = 0;
    // Seconds the loop last slept on purpose, with nothing due.
    float _idledFor = 0;
    // Frames in a row that changed nothing and had nothing due.
    int _stillFrames = 0;
    // Frames a second of the display, for pacing the frames that present nothing.
    int _refreshRate = 60;
    std::string _soundError;
};
