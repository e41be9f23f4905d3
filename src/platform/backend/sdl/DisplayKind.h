#pragma once

struct SDL_Window;

// Whether the window's display draws with graphics hardware. An X server without direct rendering
// (a virtual or remote display) offers OpenGL only through a CPU emulation of a graphics card,
// which costs far more time and memory than SDL's own software renderer.
bool DrawsOnGraphicsHardware(SDL_Window* window);
