// Random games played through the play model, legal moves and illegal ones, checking after every
// move what must always hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "core/rules/HintSearch.h"
#include "core/rules/PlayState.h"
#include "framework/Extension.h"
#include "platform/engine/Random.h"
#include "support/TestLevels.h"

namespace {

// The play model takes its shuffle from the caller. Apply gets this one with every move here,
// while PlayCoverTest, which just picks and rewinds, passes {}.
const PlayShuffle Shuffle = [](std::vector<TileType>& types) { Extension::Shuffle(types); };

// The tray is filled from slot 0 without gaps, each type forms a single run of at most two, and
// the rewind list names the same tiles. Types A A B pass; A B A does not.
void ExpectTrayInvariants(const PlayState& state, const std::string& where) {
    const auto& stack = state.tray;
    // n becomes the index of the first empty slot, or 7 for a full tray. The bound is tested first
    // so that slot 7 is not read.
    int n = 0;
    while (n < 7 && stack.slots[n]) ++n;
    for (int k = n; k < 7; ++k) EXPECT_FALSE(stack.slots[k]) << where << ": gap before slot " << k;
    std::set<TileType> seen;
    for (int k = 0; k < n; ++k) {
        const TileType type = stack.slots[k]->type;
        EXPECT_EQ(type, state.TypeOf(stack.slots[k]->id)) << where << ": the tray and the tile disagree";
        // A run starts at slot 0 or where the type differs from the slot before. In A B A the
        // third slot starts a run of a type already in seen, which means the group was split.
        if (k == 0 || stack.slots[k - 1]->type != type) {
            EXPECT_FALSE(seen.count(type)) << where << ": second run of " << EnumName(type);
            seen.insert(type);
        }
        // A third tile of a type completes a triple, which has to be gone by the time the move
        // ends.
        if (k >= 2) {
            EXPECT_FALSE(stack.slots[k - 1]->type == type && stack.slots[k - 2]->type == type)
                << where << ": three of a kind at " << k;
        }
    }
    // Multisets ignore order, which may differ between the slots and the rewind list, yet still
    // catch an id held twice.
    std::multiset<int> inSlots, inRewind(stack.rewindTiles.begin(), stack.rewindTiles.end());
    for (int k = 0; k < n; ++k) inSlots.insert(stack.slots[k]->id);
    EXPECT_EQ(inSlots, inRewind) << where << ": rewind list and slots disagree";
}

// total is the number of tiles dealt, and ids run from 0 to total - 1. The lists and counts that
// PlayState maintains are compared with values worked out from scratch.
void ExpectBoardInvariants(const PlayState& state, int total, const std::string& where) {
    // Every tile is in exactly one of board, tray and the triples gone.
    EXPECT_EQ(static_cast<int>(state.board.size()) + state.TilesInTray() + state.removed, total) << where;
    std::set<TileId> onBoard(state.board.begin(), state.board.end());
    EXPECT_EQ(onBoard.size(), state.board.size()) << where << ": a tile twice on the board";
    for (TileId id = 0; id < total; ++id) {
        EXPECT_EQ(state.IsOnBoard(id), onBoard.count(id) == 1) << where << ": tile " << id;
        // The counts kept move by move against the rule asked afresh.
        bool covered = false;
        // A flying tile is already in the board list but covers nothing until it lands, so it is
        // left out as a cover. It is still held to the same pickability test itself.
        for (TileId other : state.board)
            covered |= !state.flying[static_cast<std::size_t>(other)] &&
                       PlayRules::Covers(state.PlaceOf(other), state.PlaceOf(id), state.NumberOfLayers());
        if (state.IsOnBoard(id)) {
            EXPECT_EQ(state.IsPickable(id), !covered) << where << ": tile " << id;
        }
    }
    // Triples take whole triples, and a reload only deals the board's types again.
    std::map<TileType, int> counts;
    // Board and tray are counted together because a group may be split between them. With six of a
    // type dealt and one triple gone, one on the board and two in the tray still make three.
    for (TileId id : state.board) ++counts[state.TypeOf(id)];
    for (TileId id : state.TrayTiles()) ++counts[state.TypeOf(id)];
    for (auto [t, count] : counts) EXPECT_EQ(count % 3, 0) << where << " " << EnumName(t);
}

// Everything a refused move must leave as it was.
auto Snapshot(const PlayState& s) {
    // make_tuple copies the fields, so a snapshot taken before Apply is untouched by it. The board
    // has to stay first: the hint check reads it with std::get<0>.
    return std::make_tuple(s.board, s.types, s.onBoard, s.coverers, s.flying, s.tray.slots,
                           s.tray.rewindTiles, s.boosters, s.outcome, s.removed, s.clock.gameTime);
}

TEST(PlayPropertyTest, RandomGamesKeepEveryRule) {
    int wins = 0, losses = 0, revives = 0, hints = 0, rewinds = 0, reloads = 0, refusedCovered = 0;
    for (int seed = 0; seed < 150; ++seed) {
        // The seed follows from the loop index, so the seed and step in a failure message are
        // enough to replay the game.
        Random::InitState(seed * 104729 + 17);
        // The upper bound of Range is exclusive for integers, so this gives 1 to 6 layers. The
        // tile count below is a multiple of three, from 3 to 99 on one layer and up to 594 on six.
        const int layers = Random::Range(1, 7);
        const Level level =
            test_levels::GridLevel(3 * Random::Range(1, 33 * layers + 1), Random::Range(1, 21), layers);
        auto dealt = level.GetTiles(TutorialType::None);
        ASSERT_TRUE(dealt) << dealt.ErrorMessage();
        PlaySetup setup;
        setup.numberOfLayers = layers;
        // places and types run in parallel, one entry per tile id, so both have to follow the
        // order of the level's slots.
        setup.places = PlayRules::LatticeOf(level.levelEditorTiles);
        for (const auto& tile : dealt.Value()) setup.types.push_back(tile->TileType());
        setup.boosters = {Random::Range(0, 30), Random::Range(0, 30), Random::Range(0, 5)};
        auto state = *PlayState::Start(setup);
        const int total = static_cast<int>(setup.types.size());
        int revivesLeft = Random::Range(0, 3);

        // The cap ends games that neither win nor lose; such a game adds to neither tally.
        for (int step = 0; step < 3000; ++step) {
            const std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(step);
            if (state.outcome == PlayOutcome::Won) break;
            if (state.outcome == PlayOutcome::Lost) {
                if (revivesLeft-- <= 0) break;
                ++revives;
            }
            const PlayOutcome before = state.outcome;
            const auto snapshot = Snapshot(state);
            // One roll from 0 to 39 chooses the move. While the game is on, 9 to 39 are ordinary
            // picks, about three in four, so that games make progress between the special moves.
            const int roll = Random::Range(0, 40);
            PlayMove move = move::Tick{1.0f / 60};
            if (state.outcome == PlayOutcome::Lost) {
                // After a loss, rolls divisible by 4 try a pick, which must not reopen the game.
                // The others revive: 2, 6, 10 and so on with flying tiles, odd rolls without.
                move =
                    roll % 4 == 0 ? PlayMove{move::Pick{0}} : PlayMove{move::Revive{.flies = roll % 2 == 0}};
            } else if (roll == 0) {
                // Whether rewound tiles fly is fixed for the whole game by the parity of its seed.
                // Flying ones stay so until a Land move.
                move = move::Rewind{.flies = seed % 2 == 0};
            } else if (roll == 1) {
                move = move::Reload{};
            } else if (roll <= 3) {
                move = move::Hint{};
            } else if (roll == 4) {
                move = move::Revive{};
            } else if (roll <= 6) {
                // A covered tile, if there is one, is never taken.
                const auto covered = std::find_if(state.board.begin(), state.board.end(),
                                                  [&](TileId id) { return !state.IsPickable(id); });
                // With no covered tile the id is total, one past the last, so an id out of range
                // is tried as well.
                move = move::Pick{covered != state.board.end() ? *covered : total};
            } else if (roll == 7) {
                move = move::Tick{0.5f};
            } else if (roll == 8) {
                // Some tile lands: one flying home, if any, or one that is not (refused).
                const auto flying = std::find_if(state.board.begin(), state.board.end(), [&](TileId id) {
                    return state.flying[static_cast<std::size_t>(id)];
                });
                // The upper bound total + 1 lets the draw yield total itself, an id that does not
                // exist.
                move = move::Land{flying != state.board.end() ? *flying : Random::Range(0, total + 1)};
            } else {
                const auto free = state.PickableTiles();
                // A cover has to come from a higher layer, so the highest tiles left on the board
                // cannot be covered.
                ASSERT_FALSE(free.empty()) << where << ": a board with tiles always has a free one";
                move = move::Pick{
                    free[static_cast<std::size_t>(Random::Range(0, static_cast<int>(free.size())))]};
            }
            // These three have to be read before Apply, which changes state in place; afterwards
            // they would describe the position the move led to.
            const int turnsBefore = state.Turns(Booster::Hint);
            const auto trayTypes = TileStackRules::TileTypes(state.tray);
            const bool hintFits = HintSearch::CheckUseHints(state).has_value();
            const auto h = Apply(state, move, Shuffle);

            // A refusal is reported as the sole happening. An empty list, as well as a longer one,
            // counts as a move that was carried out.
            const auto* refused = h.size() == 1 ? std::get_if<happening::Refused>(&h[0]) : nullptr;
            if (refused) {
                EXPECT_EQ(Snapshot(state), snapshot) << where << ": a refused move changed the play";
                refusedCovered += refused->reason == Refusal::Covered;
            }
            // With the game on and turns left, the fit in the tray is the one thing left to decide
            // whether the hint is refused.
            if (std::holds_alternative<move::Hint>(move) && before == PlayOutcome::Playing &&
                turnsBefore > 0) {
                // Every type has a multiple of three tiles, so a hint exists exactly when the
                // largest tray group can be completed within seven slots.
                int largest = 0;
                for (TileType t : trayTypes)
                    largest = std::max(largest,
                                       static_cast<int>(std::count(trayTypes.begin(), trayTypes.end(), t)));
                // Completing the largest group adds 3 - largest tiles before the triple leaves.
                // Five single tiles reach 5 + 3 - 1 = 7 and fit, six singles reach 8 and do not,
                // while six tiles with a pair reach 7. An empty tray needs just a board with
                // tiles.
                const bool expected = trayTypes.empty()
                                          ? !std::get<0>(snapshot).empty()
                                          : static_cast<int>(trayTypes.size()) + 3 - largest <= 7;
                EXPECT_EQ(hintFits, expected) << where;
                EXPECT_EQ(!refused, hintFits) << where;
                if (!refused) {
                    ++hints;
                    // The last happening is the triple, or the cleared board when that triple was
                    // the last one.
                    EXPECT_FALSE(std::get_if<happening::Triple>(&h.back()) == nullptr &&
                                 std::get_if<happening::BoardCleared>(&h.back()) == nullptr)
                        << where << ": a hint always ends in a match";
                }
            }
            if (!refused && std::holds_alternative<move::Rewind>(move)) ++rewinds;
            if (!refused && std::holds_alternative<move::Reload>(move)) ++reloads;

            // The outcome changes once, in the move that settles it; only a revive reopens it.
            if (state.outcome != before) {
                if (before == PlayOutcome::Lost) {
                    EXPECT_TRUE(std::holds_alternative<move::Revive>(move)) << where;
                    EXPECT_EQ(state.outcome, PlayOutcome::Playing) << where;
                } else {
                    EXPECT_TRUE(std::holds_alternative<move::Pick>(move) ||
                                std::holds_alternative<move::Hint>(move))
                        << where;
                    const bool announced =
                        !h.empty() && (std::holds_alternative<happening::TrayFull>(h.back()) ||
                                       std::holds_alternative<happening::BoardCleared>(h.back()));
                    EXPECT_TRUE(announced) << where << ": the deciding move says so last";
                }
            }
            ExpectTrayInvariants(state, where);
            ExpectBoardInvariants(state, total, where);
            // EXPECT failures do not stop the test, so without this return one broken rule would
            // be reported again at every later step.
            if (::testing::Test::HasFailure()) return;
        }
        wins += state.outcome == PlayOutcome::Won;
        losses += state.outcome == PlayOutcome::Lost;
    }
    // The random player must have walked every road for the test to mean something.
    EXPECT_GT(wins, 10);
    EXPECT_GT(losses, 10);
    EXPECT_GT(revives, 10);
    EXPECT_GT(hints, 100);
    EXPECT_GT(rewinds, 100);
    EXPECT_GT(reloads, 50);
    EXPECT_GT(refusedCovered, 100);
}

}  // namespace
