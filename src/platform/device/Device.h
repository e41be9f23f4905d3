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

    // Frames per second the loop aims for when the display does not pace it.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

  private:
    static inline std::optional<bool> _reachability;
    static inline std::function<bool(const std::string&)> _opener;
};
