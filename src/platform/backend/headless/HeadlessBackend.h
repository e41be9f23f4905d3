#pragma once
#include <string>

#include "platform/engine/Keys.h"
#include "platform/engine/Math.h"
#include "platform/gfx/Graphics.h"

struct SDL_Surface;
struct SDL_Renderer;

// Runs the game without a window or sound card: a fixed frame time, a scripted pointer, the null
// audio device, and on request the frame drawn by SDL's software renderer into a surface (the same
// drawing routine as the window), readable pixel by pixel or saved as PNG.
class HeadlessBackend {
  public:
    explicit HeadlessBackend(int width = 1080, int height = 1920, float frameTime = 1.0f / 60.0f);
    ~HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    // False when the software renderer could not be made; error() says why. Frames still run.
    bool ok() const { return _renderer != nullptr; }
    const std::string& error() const { return _error; }
    int width() const { return _width; }
    int height() const { return _height; }
    float frameTime() const { return _frameTime; }

    void RunFrame();
    void RunFrames(int count);
    // Frames until at least this many seconds have passed.
    void RunFor(float seconds);

    // The pointer, in screen pixels (y down); takes effect in the next frame.
    void SetPointer(Vector2 position, bool held);
    // Press in one frame, release in the next.
    void Tap(Vector2 position);
    // A key pressed in one frame and released in the next, as the window reports it.
    void PressKey(KeyChord chord);
    // The mouse wheel turned by this many notches (positive away from the player), in one frame.
    void Scroll(float notches);

    void Resize(int width, int height);
    // Draws the current state of the world and the user interface.
    bool Render();
    // Draws as the window does: nothing when nothing changed since the last drawing, only the
    // changed areas when little did (the surface keeps its pixels like the window's).
    Graphics::Redraw RenderIfChanged();
    // Render, then write a PNG; the error names the path and why.
    bool SaveScreenshot(const std::string& path, std::string* error = nullptr);
    // A pixel of the last render.
    Color ReadPixel(int x, int y) const;
    SDL_Surface* surface() const { return _surface; }

  private:
    void CreateTarget();
    void DestroyTarget();
    int _width, _height;
    float _frameTime;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::string _error;
};
