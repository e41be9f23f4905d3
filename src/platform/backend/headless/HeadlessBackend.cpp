/*
 * Drives the shared frame loop and drawing code by hand, without a display. The input calls hand
 * their state to Input, and the frames run afterwards let the game react to it. Drawing is
 * separate: the surface keeps its old pixels until Render or RenderIfChanged is called. The size
 * is copied to Screen before each frame and drawing, since Screen is global state.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/backend/EngineLoop.h"
#include "platform/device/Screen.h"
#include "platform/engine/Input.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/SdlLibraries.h"
#include "platform/gfx/Texture.h"

HeadlessBackend::HeadlessBackend(int width, int height, float frameTime)
    : _width(std::max(1, width)),
      _height(std::max(1, height)),
      _frameTime(frameTime > 0 ? frameTime : 1.0f / 60) {
    Screen::width = _width;
    Screen::height = _height;
    AudioDevice::UseNull();
    SdlLibraries::EnsureImage();
    CreateTarget();
}

HeadlessBackend::~HeadlessBackend() {
    DestroyTarget();
}

void HeadlessBackend::CreateTarget() {
    // ReadPixel relies on the four bytes a pixel when it indexes a row as uint32_t.
    _surface = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!_surface) {
        _error = std::string("cannot make a drawing surface: ") + SDL_GetError();
        return;
    }
    _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_renderer) _error = std::string("cannot make the software renderer: ") + SDL_GetError();
}

void HeadlessBackend::DestroyTarget() {
    if (_renderer) {
        // A renderer made later may get the same address: what this one showed is gone.
        Graphics::Invalidate();
        Texture::ForgetRenderer(_renderer);
        SDL_DestroyRenderer(_renderer);
        _renderer = nullptr;
    }
    // Freed after the renderer, which draws into it.
    if (_surface) {
        SDL_FreeSurface(_surface);
        _surface = nullptr;
    }
}

void HeadlessBackend::RunFrame() {
    Screen::width = _width;
    Screen::height = _height;
    EngineLoop::Frame(_frameTime);
}

void HeadlessBackend::RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
}

void HeadlessBackend::RunFor(float seconds) {
    // The small tolerance keeps rounding from adding a frame: 0.5 s at 1/60 s may come to
    // 30.00001, which still gives 30 frames, while 0.51 s comes to 30.6 and gives 31.
    const int frames = static_cast<int>(std::ceil(seconds / _frameTime - 1e-3f));
    RunFrames(std::max(frames, 0));
}

void HeadlessBackend::SetPointer(Vector2 position, bool held) {
    Input::SetPointer(position, held);
}

void HeadlessBackend::Tap(Vector2 position) {
    // The press gets a frame of its own, so the game sees it before the release replaces it.
    SetPointer(position, true);
    RunFrame();
    SetPointer(position, false);
    RunFrame();
}

void HeadlessBackend::PressKey(KeyChord chord) {
    Input::KeyDown(chord);
    RunFrame();
    RunFrame();
}

void HeadlessBackend::Scroll(float notches) {
    Input::Scroll(notches);
    RunFrame();
}

// Pointers taken earlier from surface() are invalid after this, and the new surface needs a Render
// before its pixels mean anything.
void HeadlessBackend::Resize(int width, int height) {
    DestroyTarget();
    _width = std::max(1, width);
    _height = std::max(1, height);
    Screen::width = _width;
    Screen::height = _height;
    CreateTarget();
}

bool HeadlessBackend::Render() {
    if (!_renderer) return false;
    Screen::width = _width;
    Screen::height = _height;
    Graphics::RenderFrame(_renderer);
    // Flushes SDL's queued drawing into the surface, where ReadPixel and SaveScreenshot read it.
    SDL_RenderPresent(_renderer);
    return true;
}

Graphics::Redraw HeadlessBackend::RenderIfChanged() {
    if (!_renderer) return {};
    Screen::width = _width;
    Screen::height = _height;
    // The window loop passes its software renderer flag here; this renderer is always a software
    // one.
    Graphics::Redraw redraw = Graphics::RenderFrameIfChanged(_renderer, true);
    if (redraw.drawn) SDL_RenderPresent(_renderer);
    return redraw;
}

bool HeadlessBackend::SaveScreenshot(const std::string& path, std::string* error) {
    if (!Render()) {
        if (error) *error = "cannot write " + path + ": " + _error;
        return false;
    }
    if (IMG_SavePNG(_surface, path.c_str()) != 0) {
        if (error) *error = "cannot write " + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

Color HeadlessBackend::ReadPixel(int x, int y) const {
    if (!_surface || x < 0 || y < 0 || x >= _width || y >= _height) return Color::clear();
    // The pitch is in bytes and may exceed four times the width, so the row is found through a
    // byte pointer first.
    const auto* row = static_cast<const uint8_t*>(_surface->pixels) + y * _surface->pitch;
    const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    uint8_t r, g, b, a;
    SDL_GetRGBA(p, _surface->format, &r, &g, &b, &a);
    return Color::FromBytes(r, g, b, a);
}
