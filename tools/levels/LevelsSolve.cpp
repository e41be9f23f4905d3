/*
 * Measures how many deals of a level can be won and how long solving and dealing take. For each
 * deal SolveLevel solves the first draw, seeds again, lets the game deal from the same start and
 * solves that result too, so the two shares show what the redraws gain. Both solves use the same
 * places and the caller's budget. SolveLevelFile lets only files without faults through and
 * formats the line; failures come back as text in LevelSolving::fault.
 */
#include "LevelsSolve.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "LevelsCheck.h"
#include "LevelsRate.h"
#include "core/rules/DealSolver.h"
#include "platform/engine/Random.h"

namespace {
using Clock = std::chrono::steady_clock;

// steady_clock never runs backwards, so a change of the system time cannot give a negative
// duration.
double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string Percent(int32_t part, int32_t whole) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", whole > 0 ? 100.0 * part / whole : 0.0);
    return text;
}

std::string Ms(double ms) {
    char text[24];
    std::snprintf(text, sizeof text, "%.2f ms", ms);
    return text;
}
}  // namespace

LevelSolving SolveLevel(const Level& level, int32_t deals, uint32_t seed, int32_t budget) {
    LevelSolving solving;
    // The places are the same for every draw, so they are worked out once; types[i] belongs to
    // places[i] throughout.
    const std::vector<LatticePoint> places = PlayRules::LatticeOf(level.levelEditorTiles);
    std::vector<TileType> types(places.size(), TileType::Tile1);
    // positions can outgrow 32 bits: a million deals at 20000 positions each make 20 billion.
    double solveTotal = 0, dealTotal = 0, positions = 0;
    for (int32_t d = 0; d < deals; ++d) {
        Random::InitState(DealSeed(seed, d));
        auto drawn = level.DrawTypes();
        if (!drawn) {
            solving.fault = drawn.ErrorMessage();
            return solving;
        }
        types = drawn.Value();
        // The clock starts after the draw, so solveMs covers the solver alone.
        const auto start = Clock::now();
        const auto first = DealSolver::Solve(places, types, level.numberOfLayers, budget);
        const double solveMs = MsSince(start);
        solveTotal += solveMs;
        solving.solveMaxMs = std::max(solving.solveMaxMs, solveMs);
        positions += first.positions;
        solving.firstWinnable += first.verdict == DealSolver::Verdict::Winnable;
        solving.firstUnwinnable += first.verdict == DealSolver::Verdict::Unwinnable;
        // Counted apart from the lost draws: a search that ran out of budget has proved nothing.
        solving.firstUnsettled += first.verdict == DealSolver::Verdict::Unknown;

        // The same seed again: the game's deal starts from the same first draw.
        Random::InitState(DealSeed(seed, d));
        const auto dealStart = Clock::now();
        auto tiles = level.GetTiles(TutorialType::None);
        const double dealMs = MsSince(dealStart);
        if (!tiles) {
            solving.fault = tiles.ErrorMessage();
            return solving;
        }
        dealTotal += dealMs;
        solving.dealMaxMs = std::max(solving.dealMaxMs, dealMs);
        // Runs over the size of the first draw, so the deal must hold at least as many tiles, in
        // the order of places.
        for (std::size_t i = 0; i < types.size(); ++i) types[i] = tiles.Value()[i]->TileType();
        // Only proved wins count, so an unsettled deal lowers this share as a lost one does. This
        // solve is neither timed nor added to positions; the solver's figures describe first draws
        // only.
        solving.dealtWinnable += DealSolver::Solve(places, types, level.numberOfLayers, budget).verdict ==
                                 DealSolver::Verdict::Winnable;
        ++solving.deals;
    }
    // Without any deal the means keep the 0 they start with.
    if (solving.deals > 0) {
        solving.solveMeanMs = solveTotal / solving.deals;
        solving.dealMeanMs = dealTotal / solving.deals;
        solving.meanPositions = positions / solving.deals;
    }
    return solving;
}

std::string SolveLevelFile(const std::filesystem::path& path, int32_t deals, uint32_t seed, int32_t budget,
                           bool& ok) {
    ok = false;
    const std::string name = path.string();
    const LevelFileReport report = CheckLevelFile(path);
    if (!report.faults.empty()) return name + ": cannot solve: " + report.faults.front();
    const auto level = ReadLevelFile(path);
    if (!level) return name + ": cannot solve: " + level.ErrorMessage();
    const Level& read = level.Value();
    const LevelSolving s = SolveLevel(read, deals, seed, budget);
    if (!s.fault.empty()) return name + ": cannot solve: " + s.fault;
    // Set only after the last step that can fail, so every early return leaves ok false.
    ok = true;
    char positions[32];
    std::snprintf(positions, sizeof positions, "%.0f", s.meanPositions);
    return name + ": " + std::to_string(read.numberOfTiles) + " tiles, " +
           std::to_string(read.numberOfLayers) + " layers, " + std::to_string(read.numberOfItemTypes) +
           " types; first draw " + Percent(s.firstWinnable, s.deals) + " winnable, " +
           Percent(s.firstUnwinnable, s.deals) + " lost, " + Percent(s.firstUnsettled, s.deals) +
           " unsettled; dealt " + Percent(s.dealtWinnable, s.deals) + " winnable; solver " +
           Ms(s.solveMeanMs) + " mean, " + Ms(s.solveMaxMs) + " max; deal " + Ms(s.dealMeanMs) + " mean, " +
           Ms(s.dealMaxMs) + " max; " + positions + " positions a draw (" + std::to_string(s.deals) +
           (s.deals == 1 ? " deal)" : " deals)");
}
