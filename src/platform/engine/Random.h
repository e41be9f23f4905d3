#pragma once
#include <cstdint>
#include <random>

// A generator of its own, for deals and shuffles that must repeat from a seed.
class SeededRandom {
  public:
    explicit SeededRandom(int seed) : _engine(static_cast<uint32_t>(seed)) {}
    // Uniform in [min, maxExclusive); min when the range is empty.
    int Next(int min, int maxExclusive);
    // Uniform in [min, maxInclusive].
    float NextFloat(float min, float maxInclusive);

  private:
    std::mt19937 _engine;
};

// The one global random source of the game.
class Random {
  public:
    static void InitState(int seed);
    // A seed nobody can predict, for a game that must not repeat its deals from one launch to the next.
    static void InitStateFromEntropy();
    // Uniform integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // Uniform float in [min, maxInclusive].
    static float Range(float min, float maxInclusive);
    static float value() { return Range(0.0f, 1.0f); }
};
