/*
 * Plays short scripted games and checks both the happenings each move reports and the state it
 * leaves. A test builds its board with Row or a PlaySetup, sends moves through Do, then sifts the
 * returned list with All, Has or RefusalOf. Tile ids are indices into the setup's places and
 * types, so expected lists can be read off the setup by position. Each move works on what the
 * earlier ones left, so the order of the Do calls is part of a test. Clock tests send Resume and
 * make a first pick before they expect time to count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/rules/PlayState.h"

namespace {
constexpr TileType A = TileType::Tile1;
constexpr TileType B = TileType::Tile2;
constexpr TileType C = TileType::Tile3;
constexpr TileType D = TileType::Tile4;

// A level file's slot, as the play reads it.
struct Slot {
    // This type is known only to the tests, so LatticePoint::Of and PlayRules::LatticeOf must take
    // it as a template argument. Keep the members in step with what those templates read.
    int32_t indexX = 0;
    int32_t indexY = 0;
    int32_t layer = 1;
};

// Reverses the list: a shuffle that is seen to act.
const PlayShuffle Reverse = [](std::vector<TileType>& types) { std::reverse(types.begin(), types.end()); };

// The order is rewind, hint, reload, which the tables below rely on: Stock(1, 0, 0) is one rewind
// and nothing else.
BoosterStock Stock(int rewind, int hint, int reload) {
    return {rewind, hint, reload};
}

// One row of free tiles on layer 1, one per type given, ids from 0.
PlayState Row(std::vector<TileType> types, BoosterStock boosters = {}, float refundDelay = 0) {
    // The number of layers keeps its default. Tiles of one layer don't cover each other, so every
    // tile of a row can be picked from the start and tests may choose any order.
    PlaySetup setup;
    for (std::size_t i = 0; i < types.size(); ++i)
        setup.places.push_back(LatticePoint::At(static_cast<int32_t>(i), 0, 1));
    // Moved only after the loop, which still needs the size of types.
    setup.types = std::move(types);
    setup.boosters = boosters;
    setup.tripleRefundDelay = refundDelay;
    // One place was pushed for each type, the match Start asks for, so the optional is read
    // without a check.
    return *PlayState::Start(setup);
}

// Changes the state in place and hands back the happenings in order. The shuffle is fixed so that
// a reload has one known result.
std::vector<Happening> Do(PlayState& state, const PlayMove& move) {
    return Apply(state, move, Reverse);
}

template <class T>
std::vector<T> All(const std::vector<Happening>& happenings) {
    // Matches are copied, in their order of happening, so the result may outlive a temporary list
    // such as the one Do returns.
    std::vector<T> found;
    for (const auto& h : happenings)
        if (const T* t = std::get_if<T>(&h)) found.push_back(*t);
    return found;
}

template <class T>
bool Has(const std::vector<Happening>& happenings) {
    return !All<T>(happenings).empty();
}

// Only a list holding a single Refused counts as a refusal. A legal move gives nullopt, and so
// does an empty list, as from a tick in which nothing happened.
std::optional<Refusal> RefusalOf(const std::vector<Happening>& happenings) {
    if (happenings.size() == 1)
        if (const auto* r = std::get_if<happening::Refused>(&happenings[0])) return r->reason;
    return std::nullopt;
}

// Types from the left slot to the right, so a test can compare the tray by its runs without naming
// ids.
std::vector<TileType> TrayTypes(const PlayState& state) {
    std::vector<TileType> types;
    for (TileId id : state.TrayTiles()) types.push_back(state.TypeOf(id));
    return types;
}

// The covering rule on the lattice, slots given as the level file gives them (indexX, indexY,
// layer): even layers stand half a tile up and right of odd ones.
TEST(PlayStateTest, CoverOnTheLattice) {
    // In lattice units a tile covers a lower one when both offsets are below 2. Slot {3, 3, 1} is
    // at (6, 6); {3, 3, 2} is at (7, 7), one unit off each way, and covers it. {4, 3, 2} is at (9,
    // 7), three units off in x, and does not. Two layers up, one column over is exactly 2 units,
    // which is already clear.
    struct Case {
        const char* what;
        Slot below;
        Slot above;
        // The highest layer searched for covers. The last case repeats "two layers up on the same
        // spot" with 2 instead of 3, and that alone uncovers the tile.
        int layers;
        bool covered;
    };
    const Case cases[] = {
        {"next layer, the tile up and right of it", {3, 3, 1}, {3, 3, 2}, 2, true},
        {"next layer, up and left", {3, 3, 1}, {2, 3, 2}, 2, true},
        {"next layer, down and left", {3, 3, 1}, {2, 2, 2}, 2, true},
        {"next layer, down and right", {3, 3, 1}, {3, 2, 2}, 2, true},
        {"next layer, a tile and a half right", {3, 3, 1}, {4, 3, 2}, 2, false},
        {"next layer, a tile and a half down", {3, 3, 1}, {3, 1, 2}, 2, false},
        {"even layer under the odd layer above", {2, 2, 2}, {3, 3, 3}, 3, true},
        {"even layer under odd, a tile and a half off", {2, 2, 2}, {4, 3, 3}, 3, false},
        {"two layers up on the same spot", {4, 4, 1}, {4, 4, 3}, 3, true},
        {"two layers up one column away", {4, 4, 1}, {5, 4, 3}, 3, false},
        {"two layers up one column to the left", {4, 4, 1}, {3, 4, 3}, 3, false},
        {"two layers up one row away", {4, 4, 1}, {4, 3, 3}, 3, false},
        {"three layers up, half a tile off", {4, 4, 1}, {4, 4, 4}, 4, true},
        {"the same layer never covers", {4, 4, 1}, {4, 4, 1}, 1, false},
        {"a lower tile never covers", {4, 4, 2}, {4, 4, 1}, 2, false},
        {"a layer above the board's layers is not looked at", {4, 4, 1}, {4, 4, 3}, 2, false},
    };
    for (const auto& c : cases) {
        PlaySetup setup;
        setup.numberOfLayers = c.layers;
        // The lower slot becomes tile 0 and the upper one tile 1; the checks below depend on this
        // order.
        setup.places = {LatticePoint::Of(c.below), LatticePoint::Of(c.above)};
        setup.types = {A, A};
        const auto state = PlayState::Start(setup);
        ASSERT_TRUE(state);
        // The same answer is asked for twice, through the started state and from the rule itself,
        // so the two can't drift apart. Covers takes the covering point first.
        EXPECT_EQ(state->IsPickable(0), !c.covered) << c.what;
        EXPECT_EQ(PlayRules::Covers(setup.places[1], setup.places[0], c.layers), c.covered) << c.what;
    }
}

TEST(PlayStateTest, LatticePointsOfSlots) {
    // Indices are doubled so that half a tile is a whole number, and even layers add 1 to both:
    // (3, 5) gives (6, 10) on layer 1 and (7, 11) on layer 2. Layer 7 is odd, so it gets no
    // offset.
    EXPECT_EQ(LatticePoint::At(0, 0, 1), (LatticePoint{0, 0, 1}));
    EXPECT_EQ(LatticePoint::At(3, 5, 1), (LatticePoint{6, 10, 1}));
    EXPECT_EQ(LatticePoint::At(3, 5, 2), (LatticePoint{7, 11, 2}));
    EXPECT_EQ(LatticePoint::At(8, 10, 7), (LatticePoint{16, 20, 7}));
}

// A pyramid: a tile on layer 2 over four on layer 1, and one on layer 3 over it.
TEST(PlayStateTest, TakingTheCoverOffFreesWhatItHeldAndARewindCoversItAgain) {
    PlaySetup setup;
    setup.numberOfLayers = 3;
    // On the lattice the base tiles are at (0, 0), (2, 0), (0, 2) and (2, 2). Tile 4 at (1, 1) is
    // within one unit of all four, and tile 5 at (2, 2) is over tile 4.
    setup.places = PlayRules::LatticeOf(
        std::vector<Slot>{{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}, {0, 0, 2}, {1, 1, 3}});
    setup.types = {A, B, C, D, A, B};
    setup.boosters = Stock(1, 0, 0);
    auto state = *PlayState::Start(setup);
    EXPECT_EQ(state.PickableTiles(), std::vector<TileId>{5});
    EXPECT_EQ(RefusalOf(Do(state, move::Pick{4})), Refusal::Covered);
    // Tile 5 does not reach tile 0, being 2 units away; it is tile 4, itself covered, that holds
    // it. A covered tile still covers.
    EXPECT_EQ(RefusalOf(Do(state, move::Pick{0})), Refusal::Covered);

    Do(state, move::Pick{5});
    EXPECT_EQ(state.PickableTiles(), std::vector<TileId>{4});
    Do(state, move::Pick{4});
    EXPECT_EQ(state.PickableTiles(), (std::vector<TileId>{0, 1, 2, 3}));

    // The tray holds tile 5 in slot 0 and tile 4 in slot 1, so the latest pick comes back from
    // slot 1.
    const auto rewound = Do(state, move::Rewind{});
    ASSERT_EQ(All<happening::Rewound>(rewound).size(), 1u);
    EXPECT_EQ(All<happening::Rewound>(rewound)[0].tile, 4);
    EXPECT_EQ(All<happening::Rewound>(rewound)[0].fromSlot, 1);
    // Back at the end of the board order, and covering again.
    EXPECT_EQ(state.board.back(), 4);
    // Tile 5 is still in the tray, so nothing lies over tile 4, while tile 4 holds the base again.
    EXPECT_EQ(state.PickableTiles(), std::vector<TileId>{4});
    EXPECT_EQ(state.Turns(Booster::Rewind), 0);
}

TEST(PlayStateTest, PicksTakeTheirSlotsAndMakeRoomAndTriplesLeave) {
    struct Case {
        const char* what;
        std::vector<TileType> types;
        // The ids picked in turn, then the tray's types after the last.
        std::vector<TileId> picks;
        std::vector<TileType> tray;
        // Of the last pick: its slot, the slow slides before it, the triple's slots and the slides
        // that close the gap.
        int slot;
        // A slide reads as tile, old slot, new slot. In the third case the second A goes to slot
        // 1, so C moves from 2 to 3 and then B from 1 to 2: the rightmost goes first, into a slot
        // already free.
        std::vector<happening::Shifted> shifts;
        // Left empty where the last pick makes no triple.
        std::vector<int> tripleSlots;
        std::vector<happening::Shifted> closing;
    };
    // In the last case the fourth pick leaves B, A, A, C. The fifth A takes slot 3 and pushes C to
    // slot 4; slots 1 to 3 then leave and C slides from 4 to 1.
    const Case cases[] = {
        {"the first tile takes slot 0", {A}, {0}, {A}, 0, {}, {}, {}},
        {"a new type goes to the first free slot", {A, B, C}, {0, 1, 2}, {A, B, C}, 2, {}, {}, {}},
        {"a type joins its run, pushing the rest right",
         {A, B, C, A},
         {0, 1, 2, 3},
         {A, A, B, C},
         1,
         {{2, 2, 3}, {1, 1, 2}},
         {},
         {}},
        {"a run at the end takes the next free slot", {B, A, A}, {0, 1, 2}, {B, A, A}, 2, {}, {}, {}},
        {"a third makes a triple", {A, A, A}, {0, 1, 2}, {}, 2, {}, {0, 1, 2}, {}},
        {"a triple in the middle closes its gap",
         {B, A, C, A, A},
         {0, 1, 2, 3, 4},
         {B, C},
         3,
         {{2, 3, 4}},
         {1, 2, 3},
         {{2, 4, 1}}},
    };
    for (const auto& c : cases) {
        auto state = Row(c.types);
        // Overwritten by each pick, so only the final pick's happenings are checked.
        std::vector<Happening> last;
        for (TileId id : c.picks) last = Do(state, move::Pick{id});
        EXPECT_EQ(TrayTypes(state), c.tray) << c.what;
        const auto picked = All<happening::Picked>(last);
        ASSERT_EQ(picked.size(), 1u) << c.what;
        EXPECT_EQ(picked[0].tile, c.picks.back()) << c.what;
        EXPECT_EQ(picked[0].slot, c.slot) << c.what;
        EXPECT_FALSE(picked[0].byHint) << c.what;
        // The slides that close a triple's gap are carried inside Triple, so this list holds only
        // those that made room for the pick.
        EXPECT_EQ(All<happening::Shifted>(last), c.shifts) << c.what;
        const auto triples = All<happening::Triple>(last);
        if (c.tripleSlots.empty()) {
            EXPECT_TRUE(triples.empty()) << c.what;
            // The remaining checks read triples[0], which doesn't exist without a triple.
            continue;
        }
        ASSERT_EQ(triples.size(), 1u) << c.what;
        EXPECT_EQ(triples[0].type, A) << c.what;
        EXPECT_EQ(std::vector<int>(triples[0].slots.begin(), triples[0].slots.end()), c.tripleSlots)
            << c.what;
        EXPECT_EQ(triples[0].closing, c.closing) << c.what;
    }
}

TEST(PlayStateTest, HappeningsOfAPickComeInTheOrderTheyAreSeen) {
    auto state = Row({B, A, A, A});
    Do(state, move::Pick{0});
    Do(state, move::Pick{1});
    const auto h = Do(state, move::Pick{2});
    // The second A lands at the end of the tray and pushes nothing, so the pick is reported alone.
    ASSERT_EQ(h.size(), 1u);
    const auto last = Do(state, move::Pick{3});
    ASSERT_EQ(last.size(), 3u);
    EXPECT_TRUE(std::holds_alternative<happening::Picked>(last[0]));
    EXPECT_TRUE(std::holds_alternative<happening::Triple>(last[1]));
    // The stacked tiles include the triple: the arriving tile draws over those it joins.
    EXPECT_EQ(std::get<happening::Picked>(last[0]).stacked, (std::vector<TileId>{0, 1, 2, 3}));
    // The board is empty but B is left in the tray, so clearing the board counts as a loss.
    EXPECT_EQ(std::get<happening::BoardCleared>(last[2]).won, false);
    EXPECT_EQ(state.outcome, PlayOutcome::Lost);
}

TEST(PlayStateTest, TheLastTripleWinsInTheMoveThatMakesIt) {
    // The fifth pick completes the A triple while the last B is on the board, so a triple alone
    // does not end the game.
    auto state = Row({A, B, A, B, A, B});
    for (TileId id : {0, 1, 2, 3, 4}) {
        Do(state, move::Pick{id});
        EXPECT_EQ(state.outcome, PlayOutcome::Playing);
    }
    const auto last = Do(state, move::Pick{5});
    ASSERT_EQ(last.size(), 3u);
    EXPECT_TRUE(std::holds_alternative<happening::Triple>(last[1]));
    EXPECT_EQ(std::get<happening::BoardCleared>(last[2]).won, true);
    EXPECT_EQ(state.outcome, PlayOutcome::Won);
    // Counts tiles rather than triples: two triples make 6.
    EXPECT_EQ(state.removed, 6);
}

TEST(PlayStateTest, ATrayFilledWithoutATripleLosesInThatMove) {
    // The eighth tile stays on the board, so the loss can only come from the full tray and not
    // from a cleared board.
    auto state = Row({A, B, C, D, TileType::Tile5, TileType::Tile6, TileType::Tile7, A});
    for (TileId id = 0; id < 6; ++id) EXPECT_FALSE(Has<happening::TrayFull>(Do(state, move::Pick{id})));
    const auto full = Do(state, move::Pick{6});
    EXPECT_TRUE(Has<happening::TrayFull>(full));
    // The loss is reported after the pick that caused it.
    EXPECT_TRUE(std::holds_alternative<happening::TrayFull>(full.back()));
    EXPECT_EQ(state.outcome, PlayOutcome::Lost);
    EXPECT_EQ(state.TilesInTray(), 7);
}

TEST(PlayStateTest, NoMoveOnceDecidedButTheClockAndARevive) {
    // With turns to spare, a refused booster can't be blamed on an empty stock.
    BoosterStock plenty = Stock(5, 5, 5);
    auto won = Row({A, A, A, B, B, B}, plenty);
    for (TileId id = 0; id < 6; ++id) Do(won, move::Pick{id});
    ASSERT_EQ(won.outcome, PlayOutcome::Won);
    // Tile 7 is left on the board, so after the loss Pick{7} names a real tile. After the win
    // there is no such id, and the answer is still Decided: that check comes before the one on the
    // id.
    auto lost = Row({A, B, C, D, TileType::Tile5, TileType::Tile6, TileType::Tile7, A}, plenty);
    for (TileId id = 0; id < 7; ++id) Do(lost, move::Pick{id});
    ASSERT_EQ(lost.outcome, PlayOutcome::Lost);

    struct Case {
        const char* what;
        PlayMove move;
        // An empty optional means the move is accepted.
        std::optional<Refusal> whenWon, whenLost;
    };
    const Case cases[] = {
        {"pick", move::Pick{7}, Refusal::Decided, Refusal::Decided},
        {"rewind", move::Rewind{}, Refusal::Decided, Refusal::Decided},
        {"hint", move::Hint{}, Refusal::Decided, Refusal::Decided},
        {"reload", move::Reload{}, Refusal::Decided, Refusal::Decided},
        {"revive", move::Revive{}, Refusal::NotLost, std::nullopt},
        {"tick", move::Tick{0.5f}, std::nullopt, std::nullopt},
        {"pause", move::Pause{}, std::nullopt, std::nullopt},
        {"resume", move::Resume{}, std::nullopt, std::nullopt},
        {"restock", move::Restock{Booster::Hint, 2}, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        for (const auto* start : {&won, &lost}) {
            // Each case plays on its own copy; otherwise the revive would reopen the lost game for
            // the cases after it.
            PlayState state = *start;
            const auto before = state.board;
            const auto h = Do(state, c.move);
            const auto expected = start == &won ? c.whenWon : c.whenLost;
            EXPECT_EQ(RefusalOf(h), expected) << c.what << (start == &won ? " after a win" : " after a loss");
            // Compared only after a refusal, since an accepted revive puts tiles back on the
            // board.
            if (expected) {
                EXPECT_EQ(state.board, before) << c.what;
            }
        }
    }
}

TEST(PlayStateTest, IllegalPicks) {
    auto state = Row({A, B});
    // Ids run from 0 to 1, so these two are the nearest misses on either side.
    EXPECT_EQ(RefusalOf(Do(state, move::Pick{2})), Refusal::NotOnBoard);
    EXPECT_EQ(RefusalOf(Do(state, move::Pick{-1})), Refusal::NotOnBoard);
    Do(state, move::Pick{0});
    EXPECT_EQ(RefusalOf(Do(state, move::Pick{0})), Refusal::NotOnBoard) << "a tile in the tray";
    EXPECT_EQ(state.TilesInTray(), 1);
}

TEST(PlayStateTest, BoostersNeedTurnsAndSpendOneOnlyWhenTheyAct) {
    struct Case {
        const char* what;
        std::vector<TileType> types;
        std::vector<TileId> picksFirst;
        BoosterStock stock;
        PlayMove move;
        // Empty where the booster acts; its own count then drops by one and the others stay.
        std::optional<Refusal> refusal;
        BoosterStock after;
    };
    // A hint needs enough tiles on the board to fill a type up to three. With A, A in the tray one
    // more A will do. With A, B, C in the tray any type needs two, and the board holds a single A,
    // so the hint is refused and its turn kept.
    const Case cases[] = {
        {"rewind without turns",
         {A, B},
         {0},
         Stock(0, 1, 1),
         move::Rewind{},
         Refusal::NoTurnsLeft,
         Stock(0, 1, 1)},
        {"rewind with an empty tray",
         {A, B},
         {},
         Stock(1, 0, 0),
         move::Rewind{},
         Refusal::TrayEmpty,
         Stock(1, 0, 0)},
        {"rewind", {A, B}, {0}, Stock(2, 0, 0), move::Rewind{}, std::nullopt, Stock(1, 0, 0)},
        {"hint without turns",
         {A, A, A},
         {},
         Stock(1, 0, 1),
         move::Hint{},
         Refusal::NoTurnsLeft,
         Stock(1, 0, 1)},
        {"hint completing a pair",
         {A, A, B, A},
         {0, 1},
         Stock(0, 1, 0),
         move::Hint{},
         std::nullopt,
         Stock(0, 0, 0)},
        {"hint that finds nothing to complete",
         {A, B, C, A},
         {0, 1, 2},
         Stock(0, 1, 0),
         move::Hint{},
         Refusal::NoHint,
         Stock(0, 1, 0)},
        {"hint without a triple on the board",
         {A, B},
         {},
         Stock(0, 1, 0),
         move::Hint{},
         Refusal::NoHint,
         Stock(0, 1, 0)},
        {"reload without turns",
         {A, B},
         {},
         Stock(1, 1, 0),
         move::Reload{},
         Refusal::NoTurnsLeft,
         Stock(1, 1, 0)},
        {"reload", {A, B}, {}, Stock(0, 0, 3), move::Reload{}, std::nullopt, Stock(0, 0, 2)},
    };
    for (const auto& c : cases) {
        auto state = Row(c.types, c.stock);
        for (TileId id : c.picksFirst) Do(state, move::Pick{id});
        // Taken after the first picks, so it shows only what the booster itself did.
        const auto board = state.board;
        const auto h = Do(state, c.move);
        EXPECT_EQ(RefusalOf(h), c.refusal) << c.what;
        EXPECT_EQ(state.boosters, c.after) << c.what;
        if (c.refusal) {
            EXPECT_EQ(state.board, board) << c.what;
        }
    }
}

TEST(PlayStateTest, HintCompletesTheFullestTypeAndFliesInBoardColumnOrder) {
    // Three A on the board right to left in board order; one A already in the tray.
    PlaySetup setup;
    setup.numberOfLayers = 2;
    setup.places = PlayRules::LatticeOf(
        std::vector<Slot>{{5, 0, 1}, {3, 0, 1}, {1, 0, 1}, {0, 0, 1}, {1, 3, 2}, {7, 3, 1}});
    setup.types = {A, A, B, A, A, C};
    setup.boosters = Stock(0, 1, 0);
    auto state = *PlayState::Start(setup);
    // With one A in the tray the hint has to bring two of the three A left on the board.
    Do(state, move::Pick{3});
    const auto h = Do(state, move::Hint{});
    ASSERT_FALSE(h.empty());
    // The top layer first, then board order for the rest: tiles 4 and 0, flown left to right.
    EXPECT_EQ(std::get<happening::Hinted>(h[0]).tiles, (std::vector<TileId>{4, 0}));
    const auto picked = All<happening::Picked>(h);
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_TRUE(picked[0].byHint && picked[1].byHint);
    EXPECT_EQ(picked[0].tile, 4);
    EXPECT_EQ(picked[1].tile, 0);
    EXPECT_EQ(All<happening::Triple>(h).size(), 1u);
    EXPECT_TRUE(state.TrayTiles().empty());
    EXPECT_FALSE(state.IsOnBoard(4));
    EXPECT_FALSE(state.IsOnBoard(0));
}

TEST(PlayStateTest, ReloadDealsTheBoardsTypesAgainInBoardOrderAndLeavesTheTray) {
    auto state = Row({A, B, C, D, A}, Stock(0, 0, 1));
    // One A goes to the tray, leaving A, B, C, D on the board, which the reversing shuffle deals
    // as D, C, B, A.
    Do(state, move::Pick{4});
    const auto h = Do(state, move::Reload{});
    ASSERT_EQ(h.size(), 1u);
    const auto& reloaded = std::get<happening::Reloaded>(h[0]);
    EXPECT_EQ(reloaded.tiles, (std::vector<TileId>{0, 1, 2, 3}));
    EXPECT_EQ(reloaded.types, (std::vector<TileType>{D, C, B, A}));
    // The report must agree with the state, since it lists the new types beside the tiles.
    for (std::size_t i = 0; i < reloaded.tiles.size(); ++i)
        EXPECT_EQ(state.TypeOf(reloaded.tiles[i]), reloaded.types[i]);
    EXPECT_EQ(TrayTypes(state), std::vector<TileType>{A});
    // A shuffle that drops types must not change the deal.
    auto broken = Row({A, B}, Stock(0, 0, 1));
    // Calls Apply directly to pass another shuffle than Do's. One type comes back for two tiles,
    // so both keep the type they had.
    Apply(broken, move::Reload{}, [](std::vector<TileType>& types) { types.pop_back(); });
    EXPECT_EQ(broken.TypeOf(0), A);
    EXPECT_EQ(broken.TypeOf(1), B);
}

TEST(PlayStateTest, ReviveTakesUpToThreeTilesBackLatestFirstAndOpensTheLevel) {
    struct Case {
        const char* what;
        std::vector<TileType> types;
        // Newest first. The seven tiles of the full tray give back ids 6, 5 and 4; in the other
        // case the triple has gone and B is all there is to return.
        std::vector<TileId> back;
    };
    const Case cases[] = {
        {"a full tray", {A, B, C, D, TileType::Tile5, TileType::Tile6, TileType::Tile7}, {6, 5, 4}},
        {"a board cleared with a tile left in the tray", {B, A, A, A}, {0}},
    };
    for (const auto& c : cases) {
        auto state = Row(c.types);
        for (TileId id = 0; id < static_cast<TileId>(c.types.size()); ++id) Do(state, move::Pick{id});
        ASSERT_EQ(state.outcome, PlayOutcome::Lost) << c.what;
        const int inTray = state.TilesInTray();
        const auto h = Do(state, move::Revive{});
        std::vector<TileId> back;
        for (const auto& r : All<happening::Rewound>(h)) back.push_back(r.tile);
        EXPECT_EQ(back, c.back) << c.what;
        // The summary comes after the single rewinds and counts them.
        EXPECT_EQ(std::get<happening::Revived>(h.back()).tilesBack, static_cast<int>(c.back.size()))
            << c.what;
        EXPECT_EQ(state.outcome, PlayOutcome::Playing) << c.what;
        EXPECT_EQ(state.TilesInTray(), inTray - static_cast<int>(c.back.size())) << c.what;
        // Every tile had been picked, so the returned ones have nothing over them.
        for (TileId id : c.back) EXPECT_TRUE(state.IsPickable(id)) << c.what;
        EXPECT_EQ(state.Turns(Booster::Rewind), 0) << c.what << ": a revive spends no rewind";
        EXPECT_EQ(RefusalOf(Do(state, move::Revive{})), Refusal::NotLost) << c.what;
    }
}

TEST(PlayStateTest, ExtremeLayerNumbersNeitherOverflowNorCrawl) {
    PlaySetup setup;
    // All four points overlap, so the topmost covers the rest. Any step past INT32_MAX would
    // overflow, and a loop over every layer number would take billions of turns.
    setup.places = {LatticePoint::At(0, 0, INT32_MAX), LatticePoint::At(0, 0, INT32_MAX - 1),
                    LatticePoint::At(0, 0, INT32_MIN), LatticePoint::At(0, 0, 0)};
    setup.types = {A, A, A, B};
    setup.numberOfLayers = INT32_MAX;
    const auto state = *PlayState::Start(setup);
    EXPECT_EQ(state.PickableTiles(), std::vector<TileId>{0});
}

// A tile flying home (the game's rewind and revive) covers nothing until it lands, so the tiles
// under its place can still be picked on the way; landing covers them, once.
TEST(PlayStateTest, AFlyingTileCoversOnlyOnceItLands) {
    struct Case {
        const char* what;
        // Picked while tile 1 flies home over tile 0.
        bool pickUnderneath;
        // Picked again on its way home.
        bool pickFlyingTile;
        bool landed;
        std::vector<TileId> pickableAfter;
    };
    const Case cases[] = {
        {"landed: covers again", false, false, true, {1}},
        {"still flying: the tile below stays free", false, false, false, {0, 1}},
        {"the tile below picked on the way, then landed", true, false, true, {1}},
        {"the flying tile picked again: no landing to come", false, true, false, {0}},
    };
    for (const auto& c : cases) {
        PlaySetup setup;
        // Tile 1 lies half a tile off tile 0, one layer up, and covers it. Tile 2 stands clear of
        // both and is left out of the comparison below.
        setup.places = {LatticePoint::At(3, 3, 1), LatticePoint::At(3, 3, 2), LatticePoint::At(9, 9, 1)};
        setup.types = {A, B, C};
        setup.numberOfLayers = 2;
        setup.boosters = Stock(1, 0, 0);
        auto state = *PlayState::Start(setup);
        Do(state, move::Pick{1});
        ASSERT_TRUE(state.IsPickable(0)) << c.what;
        // The tile is back on the board at once, but its cover is held until Land.
        ASSERT_TRUE(Has<happening::Rewound>(Do(state, move::Rewind{.flies = true}))) << c.what;
        EXPECT_TRUE(state.IsPickable(0)) << c.what << ": covered before landing";
        if (c.pickUnderneath) {
            ASSERT_FALSE(RefusalOf(Do(state, move::Pick{0}))) << c.what;
        }
        if (c.pickFlyingTile) {
            ASSERT_FALSE(RefusalOf(Do(state, move::Pick{1}))) << c.what;
        }
        if (c.landed) {
            ASSERT_TRUE(Has<happening::Landed>(Do(state, move::Land{1}))) << c.what;
        }
        std::vector<TileId> pickable;
        for (TileId id : state.PickableTiles())
            if (id != 2) pickable.push_back(id);
        EXPECT_EQ(pickable, c.pickableAfter) << c.what;
        // Landing ends the flight, and so does picking the tile again, so a Land that comes late
        // is refused instead of covering tile 0 a second time.
        if (c.landed || c.pickFlyingTile) {
            EXPECT_EQ(RefusalOf(Do(state, move::Land{1})), Refusal::NotFlying)
                << c.what << ": no flight left";
        }
        if (c.pickUnderneath) {
            // Back from the tray under a landed tile, it is covered.
            state.boosters = Stock(1, 0, 0);
            Do(state, move::Rewind{});
            EXPECT_FALSE(state.IsPickable(0)) << c.what;
        }
    }
}

TEST(PlayStateTest, SettleDecidesOnceAndOnlyToAnOutcome) {
    auto state = Row({A, B, C});
    // Playing is refused, so Settle can't be used to reopen a game.
    EXPECT_EQ(RefusalOf(Do(state, move::Settle{PlayOutcome::Playing})), Refusal::NotAnOutcome);
    EXPECT_FALSE(RefusalOf(Do(state, move::Settle{PlayOutcome::Lost})));
    EXPECT_EQ(state.outcome, PlayOutcome::Lost);
    EXPECT_EQ(RefusalOf(Do(state, move::Settle{PlayOutcome::Won})), Refusal::Decided);
    EXPECT_EQ(RefusalOf(Do(state, move::Pick{0})), Refusal::Decided);
    // No tile was ever picked, so there is nothing to take back; the revive still reopens the
    // game.
    EXPECT_FALSE(RefusalOf(Do(state, move::Revive{})));
    EXPECT_EQ(state.outcome, PlayOutcome::Playing);
}

TEST(PlayStateTest, RewindClosesTheGapItLeaves) {
    auto state = Row({A, B, A, C}, Stock(1, 0, 0));
    // The second A joins the first in slot 1 and pushes B to slot 2, so the latest pick is not the
    // rightmost tile. Taking it back leaves a hole that B, tile 1, fills from 2 to 1.
    for (TileId id : {0, 1, 2}) Do(state, move::Pick{id});
    ASSERT_EQ(TrayTypes(state), (std::vector<TileType>{A, A, B}));
    const auto h = Do(state, move::Rewind{});
    const auto rewound = All<happening::Rewound>(h);
    ASSERT_EQ(rewound.size(), 1u);
    EXPECT_EQ(rewound[0].tile, 2);
    EXPECT_EQ(rewound[0].fromSlot, 1);
    EXPECT_EQ(All<happening::Shifted>(h), (std::vector<happening::Shifted>{{1, 2, 1}}));
    EXPECT_EQ(TrayTypes(state), (std::vector<TileType>{A, B}));
}

// The clock: frozen until the first pick and while paused, stars at 36, 90 and 144 s.
TEST(PlayStateTest, StarClockCountsOnlyWhilePlayingAfterTheFirstPick) {
    auto state = Row({A, B, C, D});
    EXPECT_EQ(state.clock.stars, 3);
    // Resume alone does not start the clock; the first pick is needed too.
    Do(state, move::Resume{});
    Do(state, move::Tick{10});
    EXPECT_EQ(state.clock.gameTime, 0) << "before the first pick";
    Do(state, move::Pick{0});
    Do(state, move::Tick{10});
    EXPECT_FLOAT_EQ(state.clock.gameTime, 10);
    Do(state, move::Pause{});
    Do(state, move::Tick{10});
    EXPECT_FLOAT_EQ(state.clock.gameTime, 10) << "paused";
    Do(state, move::Resume{});

    struct Step {
        float dt;
        int stars;
        // True only for the tick in which a star goes, not for every tick with fewer than three.
        bool lost;
    };
    // 35 s, 37 s, 90 s (the threshold itself still holds the star), 91 s, 145 s, the limit.
    const Step steps[] = {{25.0f, 3, false}, {2.0f, 2, true},  {53.0f, 2, false},
                          {1.0f, 1, true},   {54.0f, 0, true}, {100.0f, 0, false}};
    for (const Step& s : steps) {
        const auto h = Do(state, move::Tick{s.dt});
        EXPECT_EQ(state.clock.stars, s.stars) << "at " << state.clock.gameTime;
        EXPECT_EQ(Has<happening::StarLost>(h), s.lost) << "at " << state.clock.gameTime;
    }
    // From 145 s the last step would reach 245 s.
    EXPECT_FLOAT_EQ(state.clock.gameTime, 180) << "the clock stops at the limit";
    EXPECT_EQ(RefusalOf(Do(state, move::Tick{-1})), Refusal::BadTime);
    // NaN compares false with everything, so a plain test for a negative time would let it
    // through.
    EXPECT_EQ(RefusalOf(Do(state, move::Tick{std::nanf("")})), Refusal::BadTime);
}

TEST(PlayStateTest, ATripleGivesTimeBackOnceItsTilesHaveVanished) {
    constexpr float frame = 1.0f / 60;
    // B starts the clock without touching the triple, and C keeps the board from clearing, which
    // would end the game.
    auto state = Row({B, A, A, A, C}, {}, 0.35f);
    Do(state, move::Resume{});
    Do(state, move::Pick{0});
    for (int i = 0; i < 600; ++i) Do(state, move::Tick{frame});
    const float before = state.clock.gameTime;
    Do(state, move::Pick{1});
    Do(state, move::Pick{2});
    Do(state, move::Pick{3});
    // The tick of the triple's own frame, then 21 frames of waiting (0.35 s).
    Do(state, move::Tick{frame});
    // Twenty frames are 0.333 s, short of the delay, so time only runs on. At i = 0 two frames
    // have passed since the triple.
    for (int i = 0; i < 20; ++i) {
        Do(state, move::Tick{frame});
        EXPECT_NEAR(state.clock.gameTime, before + (i + 2) * frame, 1e-3f) << i;
    }
    Do(state, move::Tick{frame});
    // The 21st frame of waiting reaches 0.35 s and takes 5 s off a total of 22 frames.
    EXPECT_NEAR(state.clock.gameTime, before + 22 * frame - 5, 1e-3f);
    // The bar follows on the next counted tick.
    EXPECT_NEAR(state.clock.timeBarValue, 1 - (before + 22 * frame) / 180, 1e-4f);
    Do(state, move::Tick{frame});
    EXPECT_NEAR(state.clock.timeBarValue, 1 - (before + 23 * frame - 5) / 180, 1e-4f);
    EXPECT_TRUE(state.clock.refunds.empty());
}

TEST(PlayStateTest, TimeGivenBackCanReturnAStarOnTheNextCountedTick) {
    auto state = Row({B, A, A, A, C}, {}, 0.5f);
    Do(state, move::Resume{});
    Do(state, move::Pick{0});
    Do(state, move::Tick{37});
    ASSERT_EQ(state.clock.stars, 2);
    for (TileId id : {1, 2, 3}) Do(state, move::Pick{id});
    // Brings the clock to 37.25 s; this tick does not count towards the half second of waiting.
    Do(state, move::Tick{0.25f});  // the triple's own frame
    Do(state, move::Pause{});
    // Paused, the tiles still vanish and the time comes back, but the bar waits for the clock.
    EXPECT_TRUE(Do(state, move::Tick{0.5f}).empty());
    // 37.25 less 5, with nothing added for the paused half second.
    EXPECT_NEAR(state.clock.gameTime, 32.25f, 1e-4f);
    EXPECT_EQ(state.clock.stars, 2);
    Do(state, move::Resume{});
    // The clock reaches 32.5 s, below the 36 s mark, so the third star returns with this tick.
    const auto h = Do(state, move::Tick{0.25f});
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(std::get<happening::StarRegained>(h[0]).stars, 3);
    EXPECT_EQ(state.clock.stars, 3);
}

TEST(PlayStateTest, EarlyTriplesCannotRunTheClockBelowZero) {
    auto state = Row({A, A, A, B});
    Do(state, move::Resume{});
    Do(state, move::Pick{0});
    Do(state, move::Tick{1});
    Do(state, move::Pick{1});
    Do(state, move::Pick{2});
    // 1 s played less 5 s given back; the negative value is kept for now.
    EXPECT_FLOAT_EQ(state.clock.gameTime, -4) << "no delay: the time comes back at once";
    Do(state, move::Tick{1});
    // One more second gives -3, which the counted tick raises to 0.
    EXPECT_FLOAT_EQ(state.clock.gameTime, 0);
    EXPECT_FLOAT_EQ(state.clock.timeBarValue, 1);
}

TEST(PlayStateTest, AHintDoesNotStartTheClock) {
    auto state = Row({A, A, A, B, B, B}, Stock(0, 1, 0));
    Do(state, move::Resume{});
    // The hint's three A make a triple, yet its picks don't count as the player's first. The 50 s
    // that follow are therefore not added.
    Do(state, move::Hint{});
    Do(state, move::Tick{50});
    EXPECT_FALSE(state.clock.hasPickedATile);
    // The triple's time came back all the same; the bar shows nothing of it until the clock runs.
    EXPECT_FLOAT_EQ(state.clock.gameTime, -5);
    EXPECT_FLOAT_EQ(state.clock.timeBarValue, 1);
    EXPECT_EQ(state.clock.stars, 3);
    // A pick by hand starts the clock, and the next tick lifts -4 to 0.
    Do(state, move::Pick{3});
    Do(state, move::Tick{1});
    EXPECT_FLOAT_EQ(state.clock.gameTime, 0);
}

TEST(PlayStateTest, RestockSetsTheTurns) {
    auto state = Row({A}, Stock(0, 0, 0));
    EXPECT_TRUE(Do(state, move::Restock{Booster::Reload, 3}).empty());
    EXPECT_EQ(state.Turns(Booster::Reload), 3);
    // Sets the count rather than adding to it: 3 with -2 added would leave 1. A negative count
    // becomes 0.
    Do(state, move::Restock{Booster::Reload, -2});
    EXPECT_EQ(state.Turns(Booster::Reload), 0);
}

TEST(PlayStateTest, StartNeedsATypeForEveryPlace) {
    PlaySetup setup;
    setup.places = {LatticePoint{0, 0, 1}};
    // One place and no type: the counts differ, so there is no state to return.
    EXPECT_FALSE(PlayState::Start(setup));
    setup.types = {A};
    EXPECT_TRUE(PlayState::Start(setup));
}

}  // namespace
