#include "core/rules/DealSolver.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "core/rules/GameDefinition.h"
#include "core/rules/TrayCounts.h"

namespace DealSolver {
namespace {
constexpr int Combo = GameDefinition::TilesComboSum;
constexpr std::size_t TypeCount = EnumTraits<TileType>::count;

class Search {
  public:
    Search(std::span<const LatticePoint> places, std::span<const TileType> types, int32_t numberOfLayers,
           int32_t budget)
        : _covers(PlayRules::CoverGraph(places, numberOfLayers)), _budget(budget) {
        const std::size_t n = places.size();
        _types.reserve(n);
        for (TileType type : types) _types.push_back(static_cast<std::size_t>(type) % TypeCount);
        _onBoard.assign(n, true);
        _coverers.assign(n, 0);
        for (const auto& lower : _covers)
            for (std::size_t k : lower) ++_coverers[k];
        _freeAt.assign(n, None);
        for (std::size_t i = 0; i < n; ++i)
            if (_coverers[i] == 0) AddFree(i);
        _keys = TileHashKeys(n);
        _remaining = n;
    }

    // Depth first from the most promising pick; when a dive spends its share of the budget, it starts
    // again with the close calls between picks shaken up. Lost positions stay proved across restarts,
    // so no work on them is repeated; the shaking is seeded, so the answer repeats.
    Solution Run() {
        Solution solution;
        Outcome outcome = Outcome::OutOfBudget;
        const int32_t total = _budget;
        for (int dive = 0; outcome == Outcome::OutOfBudget && _positions < total; ++dive) {
            _dive = dive;
            _budget = std::min<int64_t>(total, _positions + std::max(total / Dives, 1));
            if (dive + 1 >= Dives) _budget = total;
            solution.line.clear();
            outcome = Dfs(solution.line);
        }
        std::reverse(solution.line.begin(), solution.line.end());
        solution.verdict = outcome == Outcome::Won    ? Verdict::Winnable
                           : outcome == Outcome::Lost ? Verdict::Unwinnable
                                                      : Verdict::Unknown;
        if (solution.verdict != Verdict::Winnable) solution.line.clear();
        solution.positions = _positions;
        return solution;
    }

  private:
    enum class Outcome { Won, Lost, OutOfBudget };
    // Restarts share the budget evenly; the last one takes what is left.
    static constexpr int32_t Dives = 4;
    static constexpr std::size_t None = static_cast<std::size_t>(-1);

    struct Candidate {
        std::size_t tile;
        int64_t score;
    };

    Outcome Dfs(std::vector<std::size_t>& line) {
        if (_remaining == 0) return Outcome::Won;
        if (_lost.contains(_hash)) return Outcome::Lost;
        if (_positions >= _budget) return Outcome::OutOfBudget;
        ++_positions;

        for (const Candidate& candidate : Candidates()) {
            Apply(candidate.tile);
            const Outcome outcome = Dfs(line);
            Undo(candidate.tile);
            if (outcome == Outcome::Won) line.push_back(candidate.tile);
            if (outcome != Outcome::Lost) return outcome;
        }
        // At most one entry a visited position, so the memory stays within the budget too.
        _lost.insert(_hash);
        return Outcome::Lost;
    }

    // The free picks worth trying, the most promising first. A pick that fills the stack without a
    // triple loses and is left out. Free tiles of one type that cover nothing on the board lead to
    // the same positions, so one of them stands for all.
    std::vector<Candidate> Candidates() const {
        std::array<bool, TypeCount> bareTried{};
        std::vector<Candidate> candidates;
        candidates.reserve(_free.size());
        for (std::size_t tile : _free) {
            const std::size_t t = _types[tile];
            const int inStack = _tray.count[t];
            if (_tray.Fills(t)) continue;
            bool coversAny = false;
            int freed = 0, freedUseful = 0;
            for (std::size_t lower : _covers[tile]) {
                if (!_onBoard[lower]) continue;
                coversAny = true;
                if (_coverers[lower] != 1) continue;
                ++freed;
                const std::size_t lt = _types[lower];
                if (lt == t || _tray.count[lt] > 0 || _freeOfType[lt] >= Combo - 1) ++freedUseful;
            }
            if (!coversAny) {
                if (bareTried[t]) continue;
                bareTried[t] = true;
            }
            int64_t score = 0;
            if (inStack == Combo - 1) score += 1'000'000;
            if (inStack + _freeOfType[t] >= Combo) score += 10'000;
            score += 1000 * inStack + 200 * freedUseful + 50 * freed;
            // Opening a new type costs room the stack may need later.
            if (inStack == 0) score -= 100 * _tray.total;
            // Tiles that hold others down are better gone early.
            score += 20 * static_cast<int64_t>(_covers[tile].size());
            if (_dive > 0) score += static_cast<int64_t>(Shake(tile) % 400);
            candidates.push_back({tile, score});
        }
        std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
            return a.score != b.score ? a.score > b.score : a.tile < b.tile;
        });
        return candidates;
    }

    void AddFree(std::size_t tile) {
        _freeAt[tile] = _free.size();
        _free.push_back(tile);
        ++_freeOfType[_types[tile]];
    }
    void RemoveFree(std::size_t tile) {
        const std::size_t at = _freeAt[tile];
        _free[at] = _free.back();
        _freeAt[_free[at]] = at;
        _free.pop_back();
        _freeAt[tile] = None;
        --_freeOfType[_types[tile]];
    }

    void Apply(std::size_t tile) {
        RemoveFree(tile);
        _onBoard[tile] = false;
        --_remaining;
        _hash ^= _keys[tile];
        for (std::size_t lower : _covers[tile])
            if (--_coverers[lower] == 0 && _onBoard[lower]) AddFree(lower);
        _tray.Add(_types[tile]);
    }

    void Undo(std::size_t tile) {
        _tray.Undo(_types[tile]);
        for (std::size_t lower : _covers[tile])
            if (_coverers[lower]++ == 0 && _onBoard[lower]) RemoveFree(lower);
        _hash ^= _keys[tile];
        ++_remaining;
        _onBoard[tile] = true;
        AddFree(tile);
    }

    std::vector<std::vector<std::size_t>> _covers;
    std::vector<std::size_t> _types;
    std::vector<bool> _onBoard;
    std::vector<int> _coverers;
    std::vector<std::size_t> _free;
    std::vector<std::size_t> _freeAt;
    std::array<int, TypeCount> _freeOfType{};
    TrayCounts _tray;
    std::size_t _remaining = 0;
    std::vector<uint64_t> _keys;
    uint64_t _hash = 0;
    std::unordered_set<uint64_t> _lost;
    int32_t _positions = 0;
    int32_t _budget = 0;
    int _dive = 0;

    uint64_t Shake(std::size_t tile) const {
        uint64_t x = _keys[tile] ^ (0x9E3779B97F4A7C15ull * static_cast<uint64_t>(_dive)) ^ _hash;
        x ^= x >> 33;
        x *= 0xFF51AFD7ED558CCDull;
        x ^= x >> 33;
        return x;
    }
};
}  // namespace

Solution Solve(std::span<const LatticePoint> places, std::span<const TileType> types, int32_t numberOfLayers,
               int32_t positionBudget) {
    // Every tile needs its type; a caller's mismatch is no board at all.
    if (places.size() != types.size()) return {};
    return Search(places, types, numberOfLayers, std::max(positionBudget, 0)).Run();
}

}  // namespace DealSolver
