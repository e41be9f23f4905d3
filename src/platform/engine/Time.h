#pragma once

// Frame timing as the game sees it; advanced by the loop, never by reading a clock here.
class Time {
  public:
    static inline float deltaTime = 0;
    static inline float unscaledDeltaTime = 0;
    static inline float timeScale = 1;
    static inline float time = 0;
    static inline float unscaledTime = 0;
    static inline int frameCount = 0;

    static void Advance(float unscaledStep) {
        unscaledDeltaTime = unscaledStep;
        deltaTime = unscaledStep * timeScale;
        unscaledTime += unscaledStep;
        time += deltaTime;
        ++frameCount;
    }
    static void Reset() {
        deltaTime = unscaledDeltaTime = time = unscaledTime = 0;
        timeScale = 1;
        frameCount = 0;
    }
};

class Application {
  public:
    // Frames per second the loop aims for when the display does not pace it; -1 means as fast as it can.
    static inline int targetFrameRate = 60;
};

// Durations are compared with this slack so that a 0.3 s wait at 60 frames a second ends on the
// 18th frame, not the 19th, despite float rounding.
inline constexpr float kTimeEpsilon = 1e-4f;
