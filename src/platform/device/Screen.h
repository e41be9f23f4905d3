#pragma once

// The drawable area in pixels, kept up to date by the backend (also after a resize).
class Screen {
  public:
    static inline int width = 1080;
    static inline int height = 1920;
    // Dots per inch of the display; 0 when unknown.
    static inline float dpi = 0;
    // Pixels at the top that a notch or the system's status bar covers, as the platform reports it;
    // negative where the platform cannot tell (then a tall screen is taken to have a notch).
    static inline float safeInsetTop = -1;
    static float aspect() {
        return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    }
};
