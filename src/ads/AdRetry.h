#pragma once
#include <algorithm>
#include <cmath>

// How long to wait before loading again after this many failed loads in a row: 1 s after the first,
// doubling with each further failure, never more than a minute. A network that fails at once would
// otherwise be asked again every frame.
struct AdRetry {
    static constexpr float FirstDelay = 1.0f;
    static constexpr float LongestDelay = 60.0f;

    static float Delay(int failuresInARow) {
        if (failuresInARow <= 1) return FirstDelay;
        const int doublings = std::min(failuresInARow - 1, 16);
        return std::min(LongestDelay, FirstDelay * std::ldexp(1.0f, doublings));
    }
};
