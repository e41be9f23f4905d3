/*
 * Answers the game's questions about network and links, and passes window requests to handlers the
 * backend installs. All state is static, so handlers, notes and overrides last until they are
 * replaced; ResetWindow clears only the window's part, leaving the pinned reachability and the URL
 * opener in place. Links pass through IsWebLink before either the opener or SDL gets them.
 */
#include "platform/device/Device.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <cctype>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/engine/Time.h"
#include "platform/gfx/Texture.h"

bool Device::IsInternetReachable() {
    if (_reachability) return *_reachability;
#ifdef __EMSCRIPTEN__
    // A page sees no network interfaces; the browser says whether it is online.
    return emscripten_run_script_int("navigator.onLine ? 1 : 0") != 0;
#endif
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool reachable = false;
    for (ifaddrs* it = list; it && !reachable; it = it->ifa_next) {
        if (!it->ifa_addr) continue;
        const int family = it->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = it->ifa_flags;
        // One running interface beyond loopback is enough and ends the loop. This shows a link is
        // up, not that a remote host answers.
        reachable = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return reachable;
}

bool Device::IsWebLink(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::size_t hostStart;
    if (lower.rfind("https://", 0) == 0)
        hostStart = 8;
    else if (lower.rfind("http://", 0) == 0)
        hostStart = 7;
    else
        return false;
    if (url.size() <= hostStart || url[hostStart] == '/') return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\') return false;
    return true;
}

bool Device::IsSecureWebLink(const std::string& url) {
    if (!IsWebLink(url) || url.size() < 8) return false;
    std::string scheme;
    for (char c : url.substr(0, 8)) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "https://";
}

bool Device::OpenURL(const std::string& url, std::string* error) {
    if (!IsWebLink(url)) {
        if (error) *error = "not an http(s) link, not opened: " + url;
        return false;
    }
    // A replacement opener decides the result alone, and error stays untouched even if it returns
    // false.
    if (_opener) return _opener(url);
    if (SDL_OpenURL(url.c_str()) != 0) {
        if (error) *error = std::string("could not open ") + url + ": " + SDL_GetError();
        return false;
    }
    return true;
}

void Device::SetFullscreen(bool fullscreen) {
    // The note changes only when the handler reports success, so ToggleFullscreen after a refusal
    // asks for the same state again.
    if (_fullscreenHandler && _fullscreenHandler(fullscreen)) _fullscreen = fullscreen;
}

void Device::Quit() {
    _quitRequested = true;
    if (_quitHandler) _quitHandler();
}

void Device::SetPointerShape(PointerShape shape) {
    // Setting the same shape every frame is cheap, since the handler runs only on a change.
    if (shape == _pointerShape) return;
    _pointerShape = shape;
    if (_pointerShapeHandler) _pointerShapeHandler(shape);
}

void Device::ResetWindow() {
    _fullscreen = _quitRequested = false;
    _pointerShape = PointerShape::Arrow;
    _fullscreenHandler = nullptr;
    _quitHandler = nullptr;
    _pointerShapeHandler = nullptr;
}

int Device::targetFrameRate() {
    return Application::targetFrameRate;
}
void Device::SetTargetFrameRate(int fps) {
    Application::targetFrameRate = fps;
}

void Device::CollectGarbage() {
    Texture::UnloadUnused();
}
