#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/Level.h"

// How many deals of a level can be won at all: the full-information solver on the first draw of
// each deal (what the level's layout gives), and on the deal the game hands the player after its
// redraws.
struct LevelSolving {
    int32_t deals = 0;
    // The first draw of each deal.
    int32_t firstWinnable = 0;
    int32_t firstUnwinnable = 0;
    int32_t firstUnsettled = 0;
    // The deal the game gives, solved again.
    int32_t dealtWinnable = 0;
    // Milliseconds: solving one draw, and the game's whole deal with its redraws.
    double solveMeanMs = 0;
    double solveMaxMs = 0;
    double dealMeanMs = 0;
    double dealMaxMs = 0;
    double meanPositions = 0;
    std::string fault;
};

// Deal d is dealt after seeding the global random source as the rater does (DealSeed), so it
// repeats. budget is the solver's for its verdicts here; the game's deal keeps its own.
LevelSolving SolveLevel(const Level& level, int32_t deals, uint32_t seed, int32_t budget);

// Reads, checks and solves one level file; the line the tool prints for it, without a newline:
// "PATH: N tiles, L layers, T types; first draw W% winnable, X% lost, U% unsettled; dealt D%
// winnable; solver A ms mean, B ms max; deal C ms mean, E ms max; P positions a draw (K deals)",
// or "PATH: cannot solve: " and what is wrong. ok is false for a faulty file.
std::string SolveLevelFile(const std::filesystem::path& path, int32_t deals, uint32_t seed, int32_t budget,
                           bool& ok);
