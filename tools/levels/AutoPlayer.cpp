#include "AutoPlayer.h"
#include "framework/Extension.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_set>

#include "core/rules/GameDefinition.h"
#include "core/rules/HintSearch.h"
#include "core/rules/PlayState.h"
#include "core/rules/TileStackRules.h"
#include "core/rules/TileType.h"
#include "core/rules/TrayCounts.h"
#include "platform/engine/Random.h"

namespace {
constexpr int StackSize = GameDefinition::TileStackSize;
constexpr int Combo = GameDefinition::TilesComboSum;
// A plan that brings a new tile into sight leaves at most this many tiles in the stack, so that
// the new tile has room whatever it turns out to be.
constexpr int SafeStack = 4;
constexpr std::size_t TypeCount = EnumTraits<TileType>::count;

int TypeIndex(TileType type) {
    return static_cast<int>(type);
}

const PlayShuffle Shuffle = [](std::vector<TileType>& types) { Extension::Shuffle(types); };

// For each tile, the tiles it covers, from the play's cover graph: the search keeps counts of
// coverers instead of asking the play at every step.
std::vector<std::vector<int>> CoverLists(const PlayState& play) {
    std::vector<std::vector<int>> covers;
    for (TileId id = 0; id < play.TileCount(); ++id) {
        const auto& lower = play.CoveredBy(id);
        covers.emplace_back(lower.begin(), lower.end());
    }
    return covers;
}

bool Refused(const std::vector<Happening>& happened) {
    return happened.size() == 1 && std::holds_alternative<happening::Refused>(happened.front());
}

bool MadeTriple(const std::vector<Happening>& happened) {
    return std::any_of(happened.begin(), happened.end(),
                       [](const Happening& h) { return std::holds_alternative<happening::Triple>(h); });
}

// Which quarters of each tile's face the tiles of higher layers hide. Tiles stand on the lattice of
// half a tile, and a face spans two by two of its cells, so a face is hidden cell by cell; a tile is
// in sight while one of its quarters is. A player can know the type of a tile only once it has
// been in sight: a tile two layers up on the same spot, or four half a tile off, hide it whole.
struct Sight {
    // For each tile, the (tile, quarter) pairs it hides.
    std::vector<std::vector<std::pair<int, int>>> hides;
    // For each tile and quarter, how many tiles hide it when all are on the board.
    std::vector<std::array<int, 4>> hiders;
};

Sight SightOf(const PlayState& play) {
    const auto n = static_cast<std::size_t>(play.TileCount());
    auto place = [&](std::size_t i) -> const LatticePoint& { return play.PlaceOf(static_cast<TileId>(i)); };
    Sight sight;
    sight.hides.resize(n);
    sight.hiders.assign(n, {});
    for (std::size_t lower = 0; lower < n; ++lower)
        for (int quarter = 0; quarter < 4; ++quarter) {
            const int cx = place(lower).column - 1 + (quarter & 1);
            const int cy = place(lower).row - 1 + (quarter >> 1);
            for (std::size_t upper = 0; upper < n; ++upper) {
                if (place(upper).layer <= place(lower).layer) continue;
                const int dx = cx - (place(upper).column - 1), dy = cy - (place(upper).row - 1);
                if (dx < 0 || dx > 1 || dy < 0 || dy > 1) continue;
                sight.hides[upper].emplace_back(static_cast<int>(lower), quarter);
                ++sight.hiders[lower][static_cast<std::size_t>(quarter)];
            }
        }
    return sight;
}

// The player's look-ahead over a compact copy of the game: which tiles are still on the board, how
// many coverers each still has, how many of each type wait in the stack (types leave it in threes,
// so the counts tell it all), and which tiles the player has seen. It plans with seen tiles only.
// A plan ends well when it clears the board, or when it brings a tile into sight with few enough
// tiles left in the stack to deal with what it turns out to be.
class Planner {
  public:
    enum class Outcome { Goal, Dead, Unknown };

    Planner(std::vector<std::vector<int>> covers, Sight sight)
        : _covers(std::move(covers)), _sight(std::move(sight)) {
        const std::size_t n = _covers.size();
        _onBoard.assign(n, false);
        _known.assign(n, false);
        _coverCount.assign(n, 0);
        _hidden.assign(n, {});
        _hiddenQuarters.assign(n, 0);
        _types.assign(n, 0);
        _keys = TileHashKeys(n);
    }

    // Takes over the state of the game; tiles in sight now are known from here on.
    void Sync(const PlayState& play) {
        std::fill(_onBoard.begin(), _onBoard.end(), false);
        for (TileId id : play.board) _onBoard[static_cast<std::size_t>(id)] = true;
        _hash = 0;
        for (std::size_t i = 0; i < _covers.size(); ++i) {
            _types[i] = TypeIndex(play.TypeOf(static_cast<TileId>(i)));
            if (!_onBoard[i]) _hash ^= _keys[i];
        }
        _remaining = static_cast<int>(play.board.size());
        std::fill(_coverCount.begin(), _coverCount.end(), 0);
        for (auto& quarters : _hidden) quarters.fill(0);
        for (std::size_t upper = 0; upper < _covers.size(); ++upper) {
            if (!_onBoard[upper]) continue;
            for (int lower : _covers[upper]) ++_coverCount[static_cast<std::size_t>(lower)];
            for (const auto& [lower, quarter] : _sight.hides[upper])
                ++_hidden[static_cast<std::size_t>(lower)][static_cast<std::size_t>(quarter)];
        }
        for (std::size_t i = 0; i < _covers.size(); ++i) {
            _hiddenQuarters[i] = static_cast<int>(
                std::count_if(_hidden[i].begin(), _hidden[i].end(), [](int hiders) { return hiders > 0; }));
            if (_onBoard[i] && _hiddenQuarters[i] < 4) _known[i] = true;
        }
        _tray = TrayCounts::Of(play.tray.slots);
        _revealed = 0;
    }

    bool Known(int id) const { return _known[static_cast<std::size_t>(id)]; }

    bool IsFree(int id) const {
        return _onBoard[static_cast<std::size_t>(id)] && _coverCount[static_cast<std::size_t>(id)] == 0;
    }

    // Types changed under the player's eyes (a reload): what it saw is stale, and positions it
    // proved hopeless may not be any more.
    void Forget() {
        std::fill(_known.begin(), _known.end(), false);
        _dead.clear();
    }

    // Searches for a plan of picks that clears the board, or brings a new tile into sight with at
    // most safeStack tiles in the stack. Goal fills line with it, first pick first; Unknown (budget
    // spent) gives the most promising pick in bestMove; Dead means no such plan exists.
    Outcome Search(int32_t budget, int safeStack, std::vector<int>& line, int& bestMove) {
        _nodes = 0;
        _budget = budget;
        _safeStack = safeStack;
        _bestMove = -1;
        _dead.clear();
        line.clear();
        const Outcome outcome = Dfs(0, line);
        std::reverse(line.begin(), line.end());
        bestMove = _bestMove;
        return outcome;
    }

  private:
    struct Candidate {
        int tile;
        int64_t score;
    };

    Outcome Dfs(int depth, std::vector<int>& line) {
        if (_remaining == 0 || (_revealed > 0 && _tray.total <= _safeStack)) return Outcome::Goal;
        if (_dead.contains(_hash)) return Outcome::Dead;
        if (_nodes++ >= _budget) return Outcome::Unknown;

        for (const Candidate& candidate : Candidates()) {
            Apply(candidate.tile);
            const Outcome outcome = Dfs(depth + 1, line);
            Undo(candidate.tile);
            if (outcome == Outcome::Goal) {
                line.push_back(candidate.tile);
                return Outcome::Goal;
            }
            if (outcome == Outcome::Unknown) {
                if (depth == 0) _bestMove = candidate.tile;
                return Outcome::Unknown;
            }
        }
        _dead.insert(_hash);
        return Outcome::Dead;
    }

    // The free tiles worth trying, the most promising first. A pick that would fill the stack
    // without a triple loses and is left out; of free tiles of one type that cover nothing any more,
    // one stands for all.
    std::vector<Candidate> Candidates() const {
        std::array<int, TypeCount> freeOfType{};
        std::vector<int> free;
        for (std::size_t i = 0; i < _covers.size(); ++i)
            if (_onBoard[i] && _known[i] && _coverCount[i] == 0) {
                free.push_back(static_cast<int>(i));
                ++freeOfType[static_cast<std::size_t>(_types[i])];
            }
        std::array<bool, TypeCount> bareTried{};
        std::vector<Candidate> candidates;
        for (int tile : free) {
            const auto i = static_cast<std::size_t>(tile);
            const auto t = static_cast<std::size_t>(_types[i]);
            const int inStack = _tray.count[t];
            if (_tray.Fills(t)) continue;
            int freed = 0, freedUseful = 0;
            bool coversAny = false;
            for (int lower : _covers[i]) {
                const auto k = static_cast<std::size_t>(lower);
                if (!_onBoard[k]) continue;
                coversAny = true;
                if (_coverCount[k] != 1) continue;
                ++freed;
                const auto kt = static_cast<std::size_t>(_types[k]);
                if (_known[k] && (kt == t || _tray.count[kt] > 0)) ++freedUseful;
            }
            int reveals = 0;
            for (const auto& [lower, quarter] : _sight.hides[i]) {
                const auto k = static_cast<std::size_t>(lower);
                reveals += _onBoard[k] && !_known[k] && _hiddenQuarters[k] == 4 &&
                           _hidden[k][static_cast<std::size_t>(quarter)] == 1;
            }
            if (!coversAny && reveals == 0) {
                if (bareTried[t]) continue;
                bareTried[t] = true;
            }
            int64_t score = 0;
            if (inStack == Combo - 1) score += 1'000'000;
            if (inStack + freeOfType[t] >= Combo) score += 10'000;
            score += 1000 * inStack + 200 * freedUseful + 50 * freed + 30 * reveals;
            candidates.push_back({tile, score});
        }
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
        return candidates;
    }

    void Apply(int tile) {
        const auto i = static_cast<std::size_t>(tile);
        _onBoard[i] = false;
        --_remaining;
        _hash ^= _keys[i];
        for (int lower : _covers[i]) --_coverCount[static_cast<std::size_t>(lower)];
        for (const auto& [lower, quarter] : _sight.hides[i]) {
            const auto k = static_cast<std::size_t>(lower);
            if (--_hidden[k][static_cast<std::size_t>(quarter)] == 0 && _hiddenQuarters[k]-- == 4 &&
                _onBoard[k] && !_known[k])
                ++_revealed;
        }
        _tray.Add(static_cast<std::size_t>(_types[i]));
    }

    void Undo(int tile) {
        const auto i = static_cast<std::size_t>(tile);
        _tray.Undo(static_cast<std::size_t>(_types[i]));
        for (const auto& [lower, quarter] : _sight.hides[i]) {
            const auto k = static_cast<std::size_t>(lower);
            if (_hidden[k][static_cast<std::size_t>(quarter)]++ == 0 && ++_hiddenQuarters[k] == 4 &&
                _onBoard[k] && !_known[k])
                --_revealed;
        }
        for (int lower : _covers[i]) ++_coverCount[static_cast<std::size_t>(lower)];
        _hash ^= _keys[i];
        ++_remaining;
        _onBoard[i] = true;
    }

    std::vector<std::vector<int>> _covers;
    Sight _sight;
    std::vector<uint64_t> _keys;
    std::vector<bool> _onBoard;
    std::vector<bool> _known;
    std::vector<int> _coverCount;
    std::vector<std::array<int, 4>> _hidden;
    std::vector<int> _hiddenQuarters;
    std::vector<int> _types;
    TrayCounts _tray;
    int _remaining = 0;
    int _revealed = 0;
    int _safeStack = 0;
    uint64_t _hash = 0;
    std::unordered_set<uint64_t> _dead;
    int32_t _nodes = 0;
    int32_t _budget = 0;
    int _bestMove = -1;
};

// The player's view must match the rules' after every step; a mismatch is a fault of the player.
bool Agrees(const Planner& planner, const PlayState& play) {
    for (TileId id : play.board)
        if (planner.IsFree(id) != play.IsPickable(id)) return false;
    return true;
}
// A careful plan first: a new tile in sight with room to spare for it; then any plan at all.
Planner::Outcome Plan(Planner& planner, int32_t budget, std::vector<int>& line, int& move) {
    const Planner::Outcome outcome = planner.Search(budget, SafeStack, line, move);
    if (outcome != Planner::Outcome::Dead) return outcome;
    return planner.Search(budget, StackSize - 1, line, move);
}

// Tries the rewind on copies of the game and the player's view.
bool RewindHelps(const PlayState& play, const Planner& planner, bool hintsLeft, int32_t budget) {
    PlayState after = play;
    if (Refused(Apply(after, move::Rewind{}, Shuffle))) return false;
    if (hintsLeft && HintSearch::CheckUseHints(after)) return true;
    Planner view = planner;
    view.Sync(after);
    std::vector<int> line;
    int move = -1;
    return Plan(view, budget, line, move) != Planner::Outcome::Dead;
}

// Ties are broken at random, as a player's eye falls; the draws come from the game's source, so a
// seeded game repeats.
int TieBreak() {
    return Random::Range(0, 1000);
}

// The free tile whose type is closest to a triple, then the type with most free tiles; -1 when none,
// or when every free pick would fill the stack and losing is not allowed.
int GreedyPick(const PlayState& play, bool allowLosing, int avoid) {
    const TrayCounts stack = TrayCounts::Of(play.tray.slots);
    std::array<int, TypeCount> freeOfType{};
    for (TileId id : play.board)
        if (play.IsPickable(id)) ++freeOfType[static_cast<std::size_t>(TypeIndex(play.TypeOf(id)))];
    int best = -1;
    int64_t bestScore = 0;
    for (TileId id : play.board) {
        const TileType type = play.TypeOf(id);
        if (!play.IsPickable(id) || id == avoid) continue;
        if (!allowLosing && stack.Fills(static_cast<std::size_t>(TypeIndex(type)))) continue;
        const auto t = static_cast<std::size_t>(TypeIndex(type));
        const int64_t score = 1'000'000 * stack.count[t] + 1000 * freeOfType[t] + TieBreak();
        if (best < 0 || score > bestScore) {
            best = id;
            bestScore = score;
        }
    }
    if (best < 0 && avoid >= 0) return GreedyPick(play, allowLosing, -1);
    return best;
}

// One pick ahead over the tiles the player has seen: each free pick is scored by what it does to
// the stack and by the best pick it leaves among the tiles that are then free and seen.
int TypicalPick(const PlayState& play, const Planner& planner, const std::vector<std::vector<int>>& covers,
                int avoid) {
    const TrayCounts stack = TrayCounts::Of(play.tray.slots);
    const std::size_t n = covers.size();
    std::vector<int> coverers(n, 0);
    std::vector<bool> onBoard(n, false);
    for (int id : play.board) onBoard[static_cast<std::size_t>(id)] = true;
    for (int id : play.board)
        for (int lower : covers[static_cast<std::size_t>(id)]) ++coverers[static_cast<std::size_t>(lower)];
    std::vector<int> free;
    std::array<int, TypeCount> freeOfType{};
    for (int id : play.board)
        if (coverers[static_cast<std::size_t>(id)] == 0) {
            free.push_back(id);
            ++freeOfType[static_cast<std::size_t>(TypeIndex(play.TypeOf(id)))];
        }
    auto value = [&](const TrayCounts& s, const std::array<int, TypeCount>& ofType,
                     TileType type) -> int64_t {
        const auto t = static_cast<std::size_t>(TypeIndex(type));
        if (s.count[t] == Combo - 1) return 1000;
        if (s.total + 1 >= StackSize) return -100'000;
        int64_t v = 100 * s.count[t];
        if (s.count[t] + ofType[t] >= Combo) v += 60;
        if (s.count[t] == 0) v -= 15 * s.total;
        return v;
    };
    int best = -1;
    int64_t bestScore = 0;
    for (int c : free) {
        if (c == avoid) continue;
        const TileType type = play.TypeOf(c);
        const int64_t first = value(stack, freeOfType, type);
        if (first <= -100'000) continue;
        TrayCounts after = stack;
        after.Add(static_cast<std::size_t>(TypeIndex(type)));
        auto ofType = freeOfType;
        --ofType[static_cast<std::size_t>(TypeIndex(type))];
        // The tiles this pick frees; one it has not seen yet cannot be planned with.
        auto opens = [&](int lower) {
            const auto k = static_cast<std::size_t>(lower);
            return onBoard[k] && coverers[k] == 1;
        };
        int opened = 0;
        bool anyNext = free.size() > 1;
        for (int lower : covers[static_cast<std::size_t>(c)]) {
            if (!opens(lower)) continue;
            ++opened;
            if (!planner.Known(lower)) continue;
            anyNext = true;
            ++ofType[static_cast<std::size_t>(TypeIndex(play.TypeOf(lower)))];
        }
        int64_t second = !anyNext && play.board.size() == 1 ? 1000 : -500;
        for (int d : free)
            if (d != c) second = std::max(second, value(after, ofType, play.TypeOf(d)));
        for (int lower : covers[static_cast<std::size_t>(c)])
            if (opens(lower) && planner.Known(lower))
                second = std::max(second, value(after, ofType, play.TypeOf(lower)));
        const int64_t score = 10 * (first + second * 4 / 5 + 5 * opened) + TieBreak() % 10;
        if (best < 0 || score > bestScore) {
            best = c;
            bestScore = score;
        }
    }
    if (best < 0 && avoid >= 0) return TypicalPick(play, planner, covers, -1);
    return best;
}

class Game {
  public:
    Game(PlayState play, const PlayerOptions& options)
        : _options(options),
          _covers(CoverLists(play)),
          _planner(_covers, SightOf(play)),
          _play(std::move(play)) {
        _revivesLeft = options.revives;
    }

    PlayedDeal Play() {
        while (true) {
            if (_play.outcome == PlayOutcome::Lost) {
                if (_revivesLeft <= 0) break;
                --_revivesLeft;
                ++_result.revives;
                _result.timeline += 'r';
                Apply(_play, move::Revive{}, Shuffle);
                _line.clear();
                _desperate = false;
                continue;
            }
            if (_play.board.empty()) break;
            _planner.Sync(_play);
            if (!Agrees(_planner, _play))
                return Fail("the player's view of free tiles disagrees with the rules");
            if (!Turn()) break;
            if (!_result.fault.empty()) return _result;
        }
        _result.won = _play.outcome == PlayOutcome::Won;
        return _result;
    }

  private:
    PlayedDeal Fail(std::string fault) {
        _result.fault = std::move(fault);
        return _result;
    }

    bool Pick(int tile) {
        ++_result.picks;
        const auto happened = Apply(_play, move::Pick{tile}, Shuffle);
        if (Refused(happened)) {
            _result.fault = "a pick was not free by the rules";
            return false;
        }
        _result.timeline += MadeTriple(happened) ? 'c' : 'p';
        return true;
    }

    int32_t Turns(Booster booster) const { return _play.Turns(booster); }

    // One step of play; false when the game ends here (lost and out of help).
    bool Turn() {
        if (_desperate) return Pick(GreedyPick(_play, true, -1));
        switch (_options.model) {
            case PlayerModel::Strong:
                return StrongTurn();
            case PlayerModel::Typical:
            case PlayerModel::Careless: {
                const int pick = _options.model == PlayerModel::Typical
                                     ? TypicalPick(_play, _planner, _covers, _avoid)
                                     : GreedyPick(_play, false, _avoid);
                _avoid = -1;
                if (pick >= 0) return Pick(pick);
                return Stuck(false);
            }
        }
        return false;
    }

    bool StrongTurn() {
        if (_next < _line.size()) {
            if (!Pick(_line[_next++])) return false;
            return true;
        }
        _next = 0;
        int move = -1;
        const Planner::Outcome outcome = Plan(_planner, _options.searchBudget, _line, move);
        if (outcome == Planner::Outcome::Goal) return true;
        if (outcome == Planner::Outcome::Unknown) {
            _line.clear();
            return Pick(move);
        }
        _line.clear();
        return Stuck(true);
    }

    // No pick the player likes: a hint always helps; a rewind when it gives the player another way
    // (the strong player checks that it does); a reload is a gamble. Out of boosters, the player picks
    // on until the stack fills, and a revive may follow.
    bool Stuck(bool strong) {
        if (_result.used.Total() >= _options.maxBoosters)
            for (Booster booster : {Booster::Rewind, Booster::Hint, Booster::Reload})
                Apply(_play, move::Restock{booster, 0}, Shuffle);
        if (Turns(Booster::Hint) > 0 && !Refused(Apply(_play, move::Hint{}, Shuffle))) {
            ++_result.used.hint;
            _result.timeline += 'b';
            return true;
        }
        const bool rewindHelps =
            Turns(Booster::Rewind) > 0 &&
            (strong ? RewindHelps(_play, _planner, Turns(Booster::Hint) > 0, _options.searchBudget)
                    : !TileStackRules::IsEmpty(_play.tray));
        if (rewindHelps) {
            const auto last = _play.tray.rewindTiles;
            Apply(_play, move::Rewind{}, Shuffle);
            // The tile taken back is not the one to pick again.
            _avoid = last.empty() ? -1 : last.back();
            ++_result.used.rewind;
            _result.timeline += 'b';
            return true;
        }
        if (Turns(Booster::Reload) > 0) {
            Apply(_play, move::Reload{}, Shuffle);
            _planner.Forget();
            ++_result.used.reload;
            _result.timeline += 'b';
            return true;
        }
        if (_revivesLeft <= 0) return false;
        _desperate = true;
        return true;
    }

    PlayerOptions _options;
    std::vector<std::vector<int>> _covers;
    Planner _planner;
    PlayState _play;
    PlayedDeal _result;
    std::vector<int> _line;
    std::size_t _next = 0;
    int _revivesLeft = 0;
    int _avoid = -1;
    bool _desperate = false;
};
}  // namespace

PlayedDeal PlayDeal(const Level& level, std::vector<TileType> dealt, BoosterTurns boosters,
                    const PlayerOptions& options) {
    PlaySetup setup;
    setup.numberOfLayers = level.numberOfLayers;
    setup.places = PlayRules::LatticeOf(level.levelEditorTiles);
    const std::size_t types = dealt.size();
    setup.types = std::move(dealt);
    setup.boosters = {boosters.rewind, boosters.hint, boosters.reload};
    auto play = PlayState::Start(setup);
    if (!play) {
        PlayedDeal broken;
        broken.fault = "the deal has " + std::to_string(types) + " types for " +
                       std::to_string(setup.places.size()) + " slots";
        return broken;
    }
    return Game(std::move(*play), options).Play();
}
