#include "platform/engine/Random.h"

namespace {
// Bounded draws written out rather than left to std::uniform_*_distribution, whose output differs
// between standard libraries: the same seed must deal the same board on every device.
uint32_t Below(std::mt19937& engine, uint32_t bound) {
    // Rejection keeps every value equally likely.
    const uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
    uint32_t x;
    do {
        x = static_cast<uint32_t>(engine());
    } while (x >= limit);
    return x % bound;
}

int DrawInt(std::mt19937& engine, int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(static_cast<int64_t>(min) + Below(engine, span));
}

float DrawFloat(std::mt19937& engine, float min, float maxInclusive) {
    // 24 random bits over [0, 1], both ends reachable.
    const float unit = static_cast<float>(static_cast<uint32_t>(engine()) >> 8) / 16777215.0f;
    return min + (maxInclusive - min) * unit;
}

std::mt19937& Global() {
    static std::mt19937 engine(1);
    return engine;
}
}  // namespace

int SeededRandom::Next(int min, int maxExclusive) {
    return DrawInt(_engine, min, maxExclusive);
}
float SeededRandom::NextFloat(float min, float maxInclusive) {
    return DrawFloat(_engine, min, maxInclusive);
}

void Random::InitState(int seed) {
    Global().seed(static_cast<uint32_t>(seed));
}
void Random::InitStateFromEntropy() {
    std::random_device entropy;
    std::seed_seq seed{entropy(), entropy(), entropy(), entropy()};
    Global().seed(seed);
}
int Random::Range(int min, int maxExclusive) {
    return DrawInt(Global(), min, maxExclusive);
}
float Random::Range(float min, float maxInclusive) {
    return DrawFloat(Global(), min, maxInclusive);
}
