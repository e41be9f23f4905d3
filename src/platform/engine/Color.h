#pragma once

// A tint in linear 0..1 channels.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    friend constexpr bool operator==(const Color&, const Color&) = default;
};
