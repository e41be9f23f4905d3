/*
 * Runs a level as a state machine: Start builds the state from a setup, and Apply passes a move to
 * its handler, which refuses it or changes the state and returns the events in order. Board and
 * tray trade tiles through TakeOff, Stack, PutBack and RewindOne, which keep the coverers counts
 * in step with the cover graph. Stack can lose the level or leave a refund for Tick, and
 * SettleClearedBoard then decides an emptied board.
 */
#include "core/rules/PlayState.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core/rules/GameDefinition.h"
#include "core/rules/HintSearch.h"
#include "core/rules/StarsTimeBarRules.h"

namespace PlayRules {

// Hashes the places by column and row instead of testing every pair; Covers then decides on the
// real coordinates and layers, as different points may share a key. A layer 2 tile at index (0,0)
// stands at lattice (1,1), so it covers layer 1 tiles at (0,0), (2,0), (0,2) and (2,2).
std::vector<std::vector<std::size_t>> CoverGraph(std::span<const LatticePoint> places,
                                                 int32_t numberOfLayers) {
    // Places by lattice point, so each tile looks only at the nine points its face can overlap.
    auto key = [](int64_t column, int64_t row) {
        return static_cast<uint64_t>(column) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(row);
    };
    std::unordered_map<uint64_t, std::vector<std::size_t>> at;
    at.reserve(places.size());
    for (std::size_t i = 0; i < places.size(); ++i) at[key(places[i].column, places[i].row)].push_back(i);

    std::vector<std::vector<std::size_t>> covers(places.size());
    for (std::size_t upper = 0; upper < places.size(); ++upper) {
        const LatticePoint& u = places[upper];
        for (int64_t dc = -1; dc <= 1; ++dc)
            for (int64_t dr = -1; dr <= 1; ++dr) {
                const auto found = at.find(key(u.column + dc, u.row + dr));
                if (found == at.end()) continue;
                for (std::size_t lower : found->second)
                    if (Covers(u, places[lower], numberOfLayers)) covers[upper].push_back(lower);
            }
        // Neighbours were gathered by offset, not by index, so sorting gives the ascending order
        // callers are promised; unique also needs equal indices side by side.
        std::sort(covers[upper].begin(), covers[upper].end());
        // Two hashed points may share a bucket key; a place is listed once.
        covers[upper].erase(std::unique(covers[upper].begin(), covers[upper].end()), covers[upper].end());
    }
    return covers;
}

}  // namespace PlayRules

// The outcome, the paused flag and the removed count keep their defaults, so a Resume is needed
// before the clock can run.
std::optional<PlayState> PlayState::Start(const PlaySetup& setup) {
    if (setup.places.size() != setup.types.size()) return std::nullopt;
    auto layout = std::make_shared<Layout>();
    layout->numberOfLayers = setup.numberOfLayers;
    layout->places = setup.places;
    layout->covers = PlayRules::CoverGraph(layout->places, setup.numberOfLayers);

    PlayState state;
    const std::size_t n = setup.places.size();
    state.types = setup.types;
    state.onBoard.assign(n, true);
    state.flying.assign(n, false);
    state.coverers.assign(n, 0);
    // A tile under two others ends at 2 and becomes pickable when both have left.
    for (const auto& lower : layout->covers)
        for (std::size_t k : lower) ++state.coverers[k];
    state.board.reserve(n);
    for (std::size_t i = 0; i < n; ++i) state.board.push_back(static_cast<TileId>(i));
    state.boosters = setup.boosters;
    state.clock.tripleRefundDelay = std::max(0.0f, setup.tripleRefundDelay);
    state.clock.timeBarValue = StarsTimeBarRules::TimeBarValue(0);
    state.clock.stars = StarsTimeBarRules::StarsForTimeBarValue(state.clock.timeBarValue);
    state.layout = std::move(layout);
    return state;
}

std::vector<TileId> PlayState::PickableTiles() const {
    std::vector<TileId> free;
    for (TileId id : board)
        if (coverers[static_cast<std::size_t>(id)] == 0) free.push_back(id);
    return free;
}

// Stops at the first empty slot: tiles are packed from slot 0, so a tile's index in the result is
// its slot, which SlotOf relies on.
std::vector<TileId> PlayState::TrayTiles() const {
    std::vector<TileId> tiles;
    for (const auto& slot : tray.slots) {
        if (!slot) break;
        tiles.push_back(slot->id);
    }
    return tiles;
}

int32_t PlayState::TilesInTray() const {
    return static_cast<int32_t>(
        std::count_if(tray.slots.begin(), tray.slots.end(),
                      [](const std::optional<StackTile>& slot) { return slot.has_value(); }));
}

namespace {
using namespace happening;
using Happenings = std::vector<Happening>;

// The tray's rules speak world positions for the views of old; the play needs only the slots.
const StackSlotPositions NoWorld{};

// Matches the engine's allowance for a timer that lands a rounding error short.
constexpr float TimeEpsilon = 1e-4f;

Happenings Refuse(Refusal reason) {
    return {Refused{reason}};
}

int& TurnsOf(PlayState& state, Booster booster) {
    return state.boosters[static_cast<std::size_t>(booster)];
}

// Takes back what the tile added to the counts below it in Start, PutBack or Land. Counts are kept
// for tiles in the tray as well, so a tile put back later already has the right number of
// coverers.
void TakeOff(PlayState& state, TileId id) {
    const auto i = static_cast<std::size_t>(id);
    state.onBoard[i] = false;
    std::erase(state.board, id);
    // A tile picked again on its way home never covered anything.
    if (state.flying[i])
        state.flying[i] = false;
    else
        for (std::size_t lower : state.CoveredBy(id)) --state.coverers[lower];
}

// With flies, the counts below are left alone and Land adds them on arrival; adding them here too
// would count the tile twice and leave those below blocked.
void PutBack(PlayState& state, TileId id, bool flies) {
    const auto i = static_cast<std::size_t>(id);
    state.onBoard[i] = true;
    state.board.push_back(id);
    if (flies)
        state.flying[i] = true;
    else
        for (std::size_t lower : state.CoveredBy(id)) ++state.coverers[lower];
}

int SlotOf(const std::vector<TileId>& stacked, TileId id) {
    return static_cast<int>(std::find(stacked.begin(), stacked.end(), id) - stacked.begin());
}

// Sends a tile that has left the board into the tray: the room made for it, its arrival, and the
// triple it completes. The outcome is settled by the caller once every tile of the move is in.
void Stack(PlayState& state, TileId id, bool byHint, Happenings& out) {
    const TileType type = state.TypeOf(id);
    const NextTileStack next = TileStackRules::GetNextTileStackData(state.tray, type, NoWorld);
    for (const SlotShift& shift : next.shifts)
        out.push_back(Shifted{shift.tile, shift.toSlot - 1, shift.toSlot});
    const int slot = next.tileStackData.inStackTilePositionIndex;
    InsertedTile inserted = TileStackRules::InsertATileGUI(state.tray, {id, type}, slot, NoWorld);
    if (!inserted.inserted) return;  // a full tray: the level was lost before this move
    out.push_back(Picked{id, slot, byHint, inserted.stacked});
    if (inserted.combo) {
        Triple triple;
        triple.type = type;
        for (std::size_t k = 0; k < triple.tiles.size(); ++k) {
            triple.tiles[k] = inserted.combo->comboTileGUIs[k];
            triple.slots[k] = SlotOf(inserted.stacked, triple.tiles[k]);
        }
        // Slots are read from the list taken before the triple left. With a combo of 3, a tile at
        // slot 5 closes to slot 2.
        for (const ComboMovedTile& moved : inserted.combo->comboMovedTiles) {
            const int from = SlotOf(inserted.stacked, moved.movedTileGUI);
            triple.closing.push_back({moved.movedTileGUI, from, from - GameDefinition::TilesComboSum});
        }
        state.removed += GameDefinition::TilesComboSum;
        out.push_back(std::move(triple));
        // An empty entry marks a triple that has not seen a tick yet. With no delay the time is
        // given back now, though the bar follows only at the next tick that counts.
        if (state.clock.tripleRefundDelay > 0)
            state.clock.refunds.emplace_back();
        else
            state.clock.gameTime = StarsTimeBarRules::GameTimeAfterWinTilesCombo(state.clock.gameTime);
    }
    if (inserted.isFull && state.outcome == PlayOutcome::Playing) {
        state.outcome = PlayOutcome::Lost;
        out.push_back(TrayFull{});
    }
}

// Must run after the last Stack of a move: a hint empties the board before its tiles land, so an
// earlier check could call the level lost while a triple is still being completed. After a loss by
// a full tray, no BoardCleared follows.
void SettleClearedBoard(PlayState& state, Happenings& out) {
    if (!state.board.empty() || state.outcome != PlayOutcome::Playing) return;
    const bool won = TileStackRules::IsEmpty(state.tray);
    state.outcome = won ? PlayOutcome::Won : PlayOutcome::Lost;
    out.push_back(BoardCleared{won});
}

// Takes the tray's latest tile back to its board place; false for an empty tray.
bool RewindOne(PlayState& state, bool flies, Happenings& out) {
    if (state.tray.rewindTiles.empty()) return false;
    // Copied before the rewind changes the tray, as the tile's slot can be found only while it is
    // there.
    const std::vector<TileId> before = state.TrayTiles();
    const auto rewound = TileStackRules::RewindATile(state.tray, NoWorld);
    if (!rewound) return false;
    out.push_back(Rewound{rewound->tile, SlotOf(before, rewound->tile)});
    for (const SlotShift& shift : rewound->shifts)
        out.push_back(Shifted{shift.tile, shift.toSlot + 1, shift.toSlot});
    PutBack(state, rewound->tile, flies);
    return true;
}

// An id out of range and a tile in the tray are both answered as NotOnBoard. The tests come before
// the first write, so a refusal leaves the state as it was.
Happenings Pick(PlayState& state, const move::Pick& pick) {
    if (state.IsDecided()) return Refuse(Refusal::Decided);
    if (!state.IsOnBoard(pick.tile)) return Refuse(Refusal::NotOnBoard);
    if (!state.IsPickable(pick.tile)) return Refuse(Refusal::Covered);
    Happenings out;
    state.clock.hasPickedATile = true;
    TakeOff(state, pick.tile);
    Stack(state, pick.tile, false, out);
    SettleClearedBoard(state, out);
    return out;
}

Happenings Hint(PlayState& state) {
    if (state.IsDecided()) return Refuse(Refusal::Decided);
    if (state.Turns(Booster::Hint) <= 0) return Refuse(Refusal::NoTurnsLeft);
    // Searched before the turn is taken, so a hint that finds nothing costs nothing.
    const auto chosen = HintSearch::CheckUseHints(state);
    if (!chosen) return Refuse(Refusal::NoHint);
    --TurnsOf(state, Booster::Hint);
    Happenings out{Hinted{*chosen}};
    // All of them leave the board before the first lands, as a player would see them fly together.
    for (TileId id : *chosen) TakeOff(state, id);
    for (TileId id : *chosen) Stack(state, id, true, out);
    SettleClearedBoard(state, out);
    return out;
}

Happenings Rewind(PlayState& state, const move::Rewind& rewind) {
    if (state.IsDecided()) return Refuse(Refusal::Decided);
    if (state.Turns(Booster::Rewind) <= 0) return Refuse(Refusal::NoTurnsLeft);
    Happenings out;
    if (!RewindOne(state, rewind.flies, out)) return Refuse(Refusal::TrayEmpty);
    // Spent only after a tile has gone back, so an empty tray costs no turn.
    --TurnsOf(state, Booster::Rewind);
    return out;
}

// Deals types among the board's tiles and leaves their places alone; tray tiles keep their types,
// because only ids in board are written. With ids 4 and 7 on the board, a shuffle that swaps their
// types changes types[4] and types[7].
Happenings Reload(PlayState& state, const PlayShuffle& shuffle) {
    if (state.IsDecided()) return Refuse(Refusal::Decided);
    if (state.Turns(Booster::Reload) <= 0) return Refuse(Refusal::NoTurnsLeft);
    --TurnsOf(state, Booster::Reload);
    Reloaded reloaded;
    reloaded.tiles = state.board;
    for (TileId id : state.board) reloaded.types.push_back(state.TypeOf(id));
    if (shuffle) shuffle(reloaded.types);
    // A shuffle that lost or made up types would break the triples; keep the deal as it was then.
    if (reloaded.types.size() != reloaded.tiles.size()) {
        reloaded.types.clear();
        for (TileId id : state.board) reloaded.types.push_back(state.TypeOf(id));
    }
    for (std::size_t i = 0; i < reloaded.tiles.size(); ++i)
        state.types[static_cast<std::size_t>(reloaded.tiles[i])] = reloaded.types[i];
    return {std::move(reloaded)};
}

// Takes tiles back without spending a booster turn. A short tray is no refusal: a level settled as
// lost with two tiles stacked reopens with tilesBack 2.
Happenings Revive(PlayState& state, const move::Revive& revive) {
    if (state.outcome != PlayOutcome::Lost) return Refuse(Refusal::NotLost);
    Happenings out;
    int back = 0;
    while (back < PlayRules::ReviveNumberOfTiles && RewindOne(state, revive.flies, out)) ++back;
    state.outcome = PlayOutcome::Playing;
    out.push_back(Revived{back});
    return out;
}

Happenings Tick(PlayState& state, const move::Tick& tick) {
    // A step of zero passes; a negative, infinite or NaN one is refused before it can reach
    // gameTime.
    if (!std::isfinite(tick.deltaTime) || tick.deltaTime < 0) return Refuse(Refusal::BadTime);
    Happenings out;
    StarClock& clock = state.clock;
    if (!clock.paused && clock.hasPickedATile && state.outcome == PlayOutcome::Playing) {
        clock.gameTime = StarsTimeBarRules::AdvanceGameTime(clock.gameTime, tick.deltaTime, true, true);
        clock.timeBarValue = StarsTimeBarRules::TimeBarValue(clock.gameTime);
        const int32_t stars = StarsTimeBarRules::StarsForTimeBarValue(clock.timeBarValue);
        // A tick that crosses more than one threshold still reports a single event with the new
        // count, so a drop from 3 to 1 gives StarLost with 1.
        if (stars < clock.stars) out.push_back(StarLost{stars});
        if (stars > clock.stars) out.push_back(StarRegained{stars});
        clock.stars = stars;
    }
    // A triple's time comes back once its tiles have vanished, whether or not the clock runs; the
    // bar shows it from the next tick that counts. A refund waits from the tick after its triple,
    // as the frame that made the triple has already passed.
    std::erase_if(clock.refunds, [&](std::optional<float>& waited) {
        // With a delay of 0.5 and ticks of 0.25, the first tick sets 0, the second makes 0.25, and
        // the third reaches 0.5 and gives the time back.
        if (!waited) {
            waited = 0.0f;
            return false;
        }
        *waited += tick.deltaTime;
        if (*waited + TimeEpsilon < clock.tripleRefundDelay) return false;
        clock.gameTime = StarsTimeBarRules::GameTimeAfterWinTilesCombo(clock.gameTime);
        return true;
    });
    return out;
}

// IsOnBoard goes first because it also bounds the index into flying. A tile picked again in the
// air has lost its flying mark, so its late Land is refused and the counts below it stay as they
// are.
Happenings Land(PlayState& state, const move::Land& land) {
    if (!state.IsOnBoard(land.tile) || !state.flying[static_cast<std::size_t>(land.tile)])
        return Refuse(Refusal::NotFlying);
    state.flying[static_cast<std::size_t>(land.tile)] = false;
    for (std::size_t lower : state.CoveredBy(land.tile)) ++state.coverers[lower];
    return {Landed{land.tile}};
}

Happenings Settle(PlayState& state, const move::Settle& settle) {
    if (state.IsDecided()) return Refuse(Refusal::Decided);
    if (settle.outcome == PlayOutcome::Playing) return Refuse(Refusal::NotAnOutcome);
    state.outcome = settle.outcome;
    return {};
}

// The cast turns a negative booster value into a huge one, so one comparison covers both ends of
// the range. Turns below 0 are stored as 0.
Happenings Restock(PlayState& state, const move::Restock& restock) {
    if (static_cast<std::size_t>(restock.booster) >= state.boosters.size())
        return Refuse(Refusal::NoTurnsLeft);
    TurnsOf(state, restock.booster) = std::max(0, restock.turns);
    return {};
}
}  // namespace

// std::visit needs an overload for each alternative of PlayMove, so a new move does not compile
// until it gets one here. Pause and Resume set the flag without a test, so they can be repeated
// and also work on a decided level.
std::vector<Happening> Apply(PlayState& state, const PlayMove& move, const PlayShuffle& shuffle) {
    struct Visitor {
        PlayState& state;
        const PlayShuffle& shuffle;
        Happenings operator()(const move::Pick& m) const { return Pick(state, m); }
        Happenings operator()(const move::Rewind& m) const { return Rewind(state, m); }
        Happenings operator()(const move::Hint&) const { return Hint(state); }
        Happenings operator()(const move::Reload&) const { return Reload(state, shuffle); }
        Happenings operator()(const move::Revive& m) const { return Revive(state, m); }
        Happenings operator()(const move::Tick& m) const { return Tick(state, m); }
        Happenings operator()(const move::Pause&) const {
            state.clock.paused = true;
            return {};
        }
        Happenings operator()(const move::Resume&) const {
            state.clock.paused = false;
            return {};
        }
        Happenings operator()(const move::Restock& m) const { return Restock(state, m); }
        Happenings operator()(const move::Land& m) const { return Land(state, m); }
        Happenings operator()(const move::Settle& m) const { return Settle(state, m); }
    };
    return std::visit(Visitor{state, shuffle}, move);
}
