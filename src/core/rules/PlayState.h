#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "core/rules/Booster.h"
#include "core/rules/LevelEditorTile.h"
#include "core/rules/TileStackRules.h"
#include "core/rules/TileType.h"
#include "platform/engine/Enum.h"

// One level being played, as one value: the board on its lattice, the tray's seven slots, the star
// clock, this level's boosters and the outcome. Only Apply changes it, one move at a time, and it
// answers with what happened, in order, for the views to draw. Nothing in here knows a world
// position, a tween or a frame.

// A place on the board's lattice. Columns and rows count half tiles, so the even layers, which sit
// half a tile up and right, stand on whole steps too; layers count from 1, the lowest.
struct LatticePoint {
    int32_t column = 0;
    int32_t row = 0;
    int32_t layer = 1;

    // The place of a level file's slot (a LevelEditorTile: indexX, indexY, layer).
    template <class Slot>
    static constexpr LatticePoint Of(const Slot& slot) {
        return At(slot.indexX, slot.indexY, slot.layer);
    }
    static constexpr LatticePoint At(int32_t indexX, int32_t indexY, int32_t layer) {
        const int32_t offset = layer % 2 == 0 ? 1 : 0;
        return {2 * indexX + offset, 2 * indexY + offset, layer};
    }

    friend bool operator==(const LatticePoint&, const LatticePoint&) = default;
};

// A tile is named by the index of its slot in the level file, for the whole play: on the board, in
// the tray (it is also its StackTileId) and back.
using TileId = StackTileId;

namespace PlayRules {

// Tiles a revive takes back from the tray to the board.
inline constexpr int ReviveNumberOfTiles = 3;

// The covering rule. A tile covers another when it lies on a higher layer, one of the board's
// numberOfLayers, and its face overlaps the other's: at most one half tile off in each direction.
// A tile is free to pick while no tile on the board covers it.
constexpr bool Covers(const LatticePoint& upper, const LatticePoint& lower, int32_t numberOfLayers) {
    const int64_t dc = int64_t{upper.column} - lower.column;
    const int64_t dr = int64_t{upper.row} - lower.row;
    return upper.layer > lower.layer && upper.layer >= 1 && upper.layer <= numberOfLayers && dc >= -1 &&
           dc <= 1 && dr >= -1 && dr <= 1;
}

// For each place (by index), the indices of the places it covers, ascending.
std::vector<std::vector<std::size_t>> CoverGraph(std::span<const LatticePoint> places,
                                                 int32_t numberOfLayers);

// The places of a level's slots (level.levelEditorTiles), in slot order.
template <class Slots>
std::vector<LatticePoint> LatticeOf(const Slots& slots) {
    std::vector<LatticePoint> places;
    places.reserve(std::size(slots));
    for (const auto& slot : slots) places.push_back(LatticePoint::Of(slot));
    return places;
}

// Board tiles drawn or handed out column by column from the left, top to bottom within a column.
constexpr bool ColumnThenTopDown(const LatticePoint& a, const LatticePoint& b) {
    if (a.column != b.column) return a.column < b.column;
    return a.row > b.row;
}

}  // namespace PlayRules

BM_ENUM(PlayOutcome, Playing, Won, Lost);

// Turns of each booster the player holds for this level, indexed by Booster.
using BoosterStock = std::array<int32_t, EnumTraits<Booster>::count>;

// The counted play time and the stars it leaves (see StarsTimeBarRules). It counts only while the
// level is undecided, not paused, and once the first tile has been picked.
struct StarClock {
    float gameTime = 0;
    // Follows gameTime on the ticks that count; the stars are read from it.
    float timeBarValue = 1;
    int32_t stars = 3;
    // The intro and every pop-up hold the clock; play starts paused.
    bool paused = true;
    bool hasPickedATile = false;
    // Seconds after a triple at which its time is given back (once its tiles have vanished).
    float tripleRefundDelay = 0;
    // For each triple whose time is still to come back: the seconds waited so far, or none while it
    // has not yet seen its first tick.
    std::vector<std::optional<float>> refunds;
};

struct PlaySetup {
    int32_t numberOfLayers = 1;
    // By tile id: each tile's place and its dealt type.
    std::vector<LatticePoint> places;
    std::vector<TileType> types;
    BoosterStock boosters{};
    float tripleRefundDelay = 0;
};

struct PlayState {
    // What stays for the whole play, shared by copies.
    struct Layout {
        int32_t numberOfLayers = 1;
        std::vector<LatticePoint> places;
        std::vector<std::vector<std::size_t>> covers;
    };
    std::shared_ptr<const Layout> layout;
    // The tiles on the board in board order: the deal's slot order, picked tiles taken out,
    // rewound ones appended. The hint and the reload read the board in this order.
    std::vector<TileId> board;
    // By tile id: the type (a reload deals new ones to the board), whether it is on the board, and
    // how many tiles on the board cover it.
    std::vector<TileType> types;
    std::vector<bool> onBoard;
    std::vector<int32_t> coverers;
    // By tile id: put back on the board by a rewind or a revive that flies home, and not landed
    // yet. Such a tile covers nothing until its Land move, so the tiles under its place stay free
    // while it is on its way.
    std::vector<bool> flying;
    TileStackSlots tray;
    StarClock clock;
    BoosterStock boosters{};
    PlayOutcome outcome = PlayOutcome::Playing;
    // Tiles gone in triples.
    int32_t removed = 0;

    // None when the places and types differ in number.
    static std::optional<PlayState> Start(const PlaySetup& setup);

    int32_t NumberOfLayers() const { return layout->numberOfLayers; }
    int32_t TileCount() const { return static_cast<int32_t>(types.size()); }
    bool IsTile(TileId id) const { return id >= 0 && id < TileCount(); }
    bool IsOnBoard(TileId id) const { return IsTile(id) && onBoard[static_cast<std::size_t>(id)]; }
    bool IsPickable(TileId id) const { return IsOnBoard(id) && coverers[static_cast<std::size_t>(id)] == 0; }
    const LatticePoint& PlaceOf(TileId id) const { return layout->places[static_cast<std::size_t>(id)]; }
    TileType TypeOf(TileId id) const { return types[static_cast<std::size_t>(id)]; }
    // The tiles this one covers, whether on the board or not, ascending.
    const std::vector<std::size_t>& CoveredBy(TileId id) const {
        return layout->covers[static_cast<std::size_t>(id)];
    }
    // The free tiles, in board order.
    std::vector<TileId> PickableTiles() const;
    // The tray's tiles in slot order.
    std::vector<TileId> TrayTiles() const;
    int32_t TilesInTray() const;
    int32_t Turns(Booster booster) const { return boosters[static_cast<std::size_t>(booster)]; }
    bool IsDecided() const { return outcome != PlayOutcome::Playing; }
};

// The moves. Pick, Rewind, Hint and Reload are the player's; Revive follows a loss (an
// advertisement watched); Tick is a frame of time; Pause and Resume hold and free the clock;
// Restock sets a booster's turns when the purse changes during the level; Land tells that a tile
// a rewind or revive sent flying has arrived; Settle decides a level from outside the moves (a
// lesson or a test ending it).
namespace move {
struct Pick {
    TileId tile = 0;
};
// With flies, the tiles going back cover nothing until each one's Land; without, at once.
struct Rewind {
    bool flies = false;
};
struct Hint {};
struct Reload {};
struct Revive {
    bool flies = false;
};
struct Land {
    TileId tile = 0;
};
struct Settle {
    PlayOutcome outcome = PlayOutcome::Lost;
};
struct Tick {
    float deltaTime = 0;
};
struct Pause {};
struct Resume {};
struct Restock {
    Booster booster = Booster::Rewind;
    int32_t turns = 0;
};
}  // namespace move
using PlayMove = std::variant<move::Pick, move::Rewind, move::Hint, move::Reload, move::Revive, move::Tick,
                              move::Pause, move::Resume, move::Restock, move::Land, move::Settle>;

BM_ENUM(Refusal,
        // The tile is not on the board (or no tile at all).
        NotOnBoard,
        // A tile on the board covers it.
        Covered,
        // The level is won or lost: only a revive (after a loss) or the clock's moves go on.
        Decided, NoTurnsLeft,
        // Rewind with nothing in the tray.
        TrayEmpty,
        // No hint fits the tray.
        NoHint,
        // Revive while the level is not lost.
        NotLost,
        // A tick backwards or not a number.
        BadTime,
        // Land for a tile that is not flying home; Settle to Playing.
        NotFlying, NotAnOutcome);

// What happened, in order.
namespace happening {
// A tile slides along the tray: slowly to make room or to close a rewound tile's gap, quickly to
// close a triple's gap.
struct Shifted {
    TileId tile = 0;
    int fromSlot = 0;
    int toSlot = 0;
    friend bool operator==(const Shifted&, const Shifted&) = default;
};
// A tile left the board for this slot of the tray.
struct Picked {
    TileId tile = 0;
    int slot = 0;
    bool byHint = false;
    // The tray's tiles in slot order with this one in, before a triple leaves: the arriving tile
    // draws over those it joins.
    std::vector<TileId> stacked;
};
// Three adjacent tiles of one type leave the tray, left to right; the tiles right of them close
// the gap, left to right. Its time comes back on the clock after the clock's refund delay.
struct Triple {
    TileType type = TileType::Tile1;
    std::array<TileId, 3> tiles{};
    std::array<int, 3> slots{};
    std::vector<Shifted> closing;
};
// The last tile that came into the tray (and is still there) goes back to its board place.
struct Rewound {
    TileId tile = 0;
    int fromSlot = 0;
};
// The hint's tiles, in the order they fly to the tray (a Picked follows for each).
struct Hinted {
    std::vector<TileId> tiles;
};
// The board's tiles in board order and the types they were dealt again.
struct Reloaded {
    std::vector<TileId> tiles;
    std::vector<TileType> types;
};
// A lost level open again, after this many tiles went back to the board (a Rewound each).
struct Revived {
    int tilesBack = 0;
};
// The tray filled without a triple: the level is lost.
struct TrayFull {};
// The last tile left the board: won, unless the tray still holds tiles that cannot match.
struct BoardCleared {
    bool won = true;
};
// The bar crossed a star's threshold.
struct StarLost {
    int32_t stars = 0;
};
struct StarRegained {
    int32_t stars = 0;
};
// A flying tile reached its board place and now covers the tiles under it.
struct Landed {
    TileId tile = 0;
};
struct Refused {
    Refusal reason = Refusal::NotOnBoard;
};
}  // namespace happening
using Happening = std::variant<happening::Shifted, happening::Picked, happening::Triple, happening::Rewound,
                               happening::Hinted, happening::Reloaded, happening::Revived,
                               happening::TrayFull, happening::BoardCleared, happening::StarLost,
                               happening::StarRegained, happening::Landed, happening::Refused>;

// Puts a list of types in a random order: the game's list shuffle over its seedable source, so a
// seed replays the same reloads.
using PlayShuffle = std::function<void(std::vector<TileType>&)>;

// The one entry point. A refused move changes nothing and answers a single Refused.
std::vector<Happening> Apply(PlayState& state, const PlayMove& move, const PlayShuffle& shuffle);
