#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/rules/PlayState.h"
#include "core/rules/TileType.h"

// Whether a deal can be won with perfect play and no boosters, by a searcher that sees every tile,
// covered ones too. Picks go to the tile stack as the stack's rules take them: a type leaves in
// threes, and a stack that fills without a triple loses. Without boosters the stack holds, of each
// type, the tiles picked so far modulo three, so the set of picked tiles is the whole position; the
// search goes depth first over it, the most promising pick first, and remembers the positions it
// has proved lost. Bounded by a count of positions, never by the clock, so the same deal always
// gets the same answer.
namespace DealSolver {

enum class Verdict {
    Winnable,
    // Proved: no line of picks clears the board.
    Unwinnable,
    // The budget ran out first.
    Unknown,
};

struct Solution {
    Verdict verdict = Verdict::Unknown;
    // For Winnable: the tiles (indices into the solved tiles) in the order that wins.
    std::vector<std::size_t> line;
    // Positions visited; at most the budget, and the memory of lost positions holds no more.
    int32_t positions = 0;
};

// The budget the game gives one drawn deal: a winnable deal is nearly always found within a few
// hundred positions, and the worst case stays a few milliseconds on a phone.
inline constexpr int32_t DealBudget = 5000;

// Solves the board as dealt: each tile's place on the lattice and its type, by index;
// numberOfLayers as the covering rule takes it.
Solution Solve(std::span<const LatticePoint> places, std::span<const TileType> types, int32_t numberOfLayers,
               int32_t positionBudget = DealBudget);

}  // namespace DealSolver
