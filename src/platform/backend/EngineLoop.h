#pragma once

// One frame of the game, the same in the window and headless: latch the pointer, deliver it to the
// user interface (and to the world unless an overlay blocks it), then step the world (components,
// routines, tweens, watchers, destruction).
namespace EngineLoop {
void Frame(float unscaledDeltaTime);
}
