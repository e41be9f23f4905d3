#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/rules/GameDefinition.h"
#include "core/rules/TileType.h"

// The tray as a search looks at it: how many tiles of each type wait there, and how many in all.
// The order of the slots never decides whether the next tiles fit, so a search keeps only counts:
// a tile joins its type's count, and the third alike clears it. Types are indexed as TileType.
struct TrayCounts {
    static constexpr int Combo = GameDefinition::TilesComboSum;

    std::array<int, EnumTraits<TileType>::count> count{};
    int total = 0;

    // The counts of a tray's slots (each an optional tile with a type).
    template <class Slots>
    static TrayCounts Of(const Slots& slots) {
        TrayCounts counts;
        for (const auto& slot : slots)
            if (slot) {
                ++counts.count[static_cast<std::size_t>(slot->type)];
                ++counts.total;
            }
        return counts;
    }

    // A tile of this type comes in: it joins its kind, or makes the triple that clears it.
    void Add(std::size_t type) {
        int& n = count[type];
        if (n == Combo - 1) {
            n = 0;
            total -= Combo - 1;
        } else {
            ++n;
            ++total;
        }
    }

    // Takes back the Add of a tile of this type.
    void Undo(std::size_t type) {
        int& n = count[type];
        if (n == 0) {
            n = Combo - 1;
            total += Combo - 1;
        } else {
            --n;
            --total;
        }
    }

    // Whether a tile of this type would fill the tray without making a triple.
    bool Fills(std::size_t type) const {
        return count[type] < Combo - 1 && total + 1 >= GameDefinition::TileStackSize;
    }
};

// One key per tile for hashing a set of tiles by exclusive or: a fixed xorshift sequence, the same
// in every run (the keys need only differ, not be secret).
inline std::vector<uint64_t> TileHashKeys(std::size_t n) {
    std::vector<uint64_t> keys;
    keys.reserve(n);
    uint64_t state = 0x9E3779B97F4A7C15ull;
    for (std::size_t i = 0; i < n; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        keys.push_back(state);
    }
    return keys;
}
