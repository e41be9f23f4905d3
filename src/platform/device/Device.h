#pragma once
#include <functional>
#include <optional>
#include <string>

// What the game asks of the phone beyond drawing and sound.
class Device {
  public:
    // True when a network interface other than loopback is up. Tests and tools can pin the answer.
    static bool IsInternetReachable();
    static void OverrideReachability(std::optional<bool> reachable) { _reachability = reachable; }

    // Opens an http or https link in the system browser. Anything else (file:, javascript:, a
    // command line, text with spaces or control characters) is refused with a message in error.
    static bool OpenURL(const std::string& url, std::string* error = nullptr);
    static bool IsWebLink(const std::string& url);
    // A web link that is https.
    static bool IsSecureWebLink(const std::string& url);
    // Replaces the system browser (headless runs and tests record the link instead).
    static void SetURLOpener(std::function<bool(const std::string&)> opener) { _opener = std::move(opener); }

    // Frees cached pictures nothing uses any more (the game asks after a scene change).
    static void CollectGarbage();

    // The desktop window, where there is one: full screen or not, ending the program, and the shape
    // of the mouse pointer. The backend hands in what does each; without a handler (a page, a phone)
    // nothing changes, except that a quit asked for and the pointer's shape are noted for tools.
    enum class PointerShape { Arrow, Hand };
    static bool IsFullscreen() { return _fullscreen; }
    static void SetFullscreen(bool fullscreen);
    static void ToggleFullscreen() { SetFullscreen(!_fullscreen); }
    // The backend's answer: whether the window went to the asked state.
    static void SetFullscreenHandler(std::function<bool(bool)> handler) {
        _fullscreenHandler = std::move(handler);
    }
    // What the window is now, as the backend found it.
    static void NoteFullscreen(bool fullscreen) { _fullscreen = fullscreen; }
    // Whether the program may end itself here (a phone or a page leaves that to the system).
    static bool CanQuit() { return static_cast<bool>(_quitHandler); }
    static void Quit();
    static bool quitRequested() { return _quitRequested; }
    static void SetQuitHandler(std::function<void()> handler) { _quitHandler = std::move(handler); }
    static PointerShape pointerShape() { return _pointerShape; }
    static void SetPointerShape(PointerShape shape);
    static void SetPointerShapeHandler(std::function<void(PointerShape)> handler) {
        _pointerShapeHandler = std::move(handler);
    }
    // Forgets the window's handlers and notes (between tests and simulator runs).
    static void ResetWindow();

    // Frames per second the loop aims for when the display does not pace it.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

  private:
    static inline std::optional<bool> _reachability;
    static inline std::function<bool(const std::string&)> _opener;
    static inline bool _fullscreen = false;
    static inline std::function<bool(bool)> _fullscreenHandler;
    static inline bool _quitRequested = false;
    static inline std::function<void()> _quitHandler;
    static inline PointerShape _pointerShape = PointerShape::Arrow;
    static inline std::function<void(PointerShape)> _pointerShapeHandler;
};
