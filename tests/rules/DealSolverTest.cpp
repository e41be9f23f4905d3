/*
 * Tests the solver that decides whether a deal of stacked tiles can be won. Small boards are built
 * from strings of letters, one letter per type, and handed to the solver. Its verdict is compared
 * with a brute-force search that applies the covering and stack rules itself, and a winning line
 * is also replayed through the play model. The tile index ties these together: it is the position
 * in the board's two lists, the entry in the solver's line and the TileId that is picked.
 */
#include "core/rules/DealSolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>

#include "core/rules/GameDefinition.h"
#include "core/rules/PlayState.h"

namespace {
using DealSolver::Verdict;

// Tiles by index: each one's place and type.
struct Board {
    // Entry i of both lists describes the same tile. Adding through Add keeps them equally long,
    // which the brute force relies on when it indexes types by place.
    std::vector<LatticePoint> places;
    std::vector<TileType> types;
    void Add(LatticePoint at, TileType type) {
        places.push_back(at);
        types.push_back(type);
    }
};

// One column of tiles on one spot, top tile first: only the top one is ever free.
Board Tower(const std::string& topDown, int32_t column = 0, int32_t base = 1) {
    Board board;
    const auto n = static_cast<int32_t>(topDown.size());
    // Layers count down as the string is read: "abc" with base 1 puts a on layer 3, b on 2 and c
    // on 1. Letters become types from 'a' as 0.
    for (int32_t i = 0; i < n; ++i)
        board.Add({column, 0, base + n - 1 - i},
                  static_cast<TileType>(topDown[static_cast<std::size_t>(i)] - 'a'));
    return board;
}

// Every tile free, side by side, a tile's width apart.
Board Flat(const std::string& types) {
    Board board;
    // All tiles share layer 1, so height alone gives none of them a tile above it.
    for (std::size_t i = 0; i < types.size(); ++i)
        board.Add({4 * static_cast<int32_t>(i), 0, 1}, static_cast<TileType>(types[i] - 'a'));
    return board;
}

Board Join(Board a, const Board& b) {
    // Tiles of b are numbered after those of a, so an index from b grows by the size of a.
    for (std::size_t i = 0; i < b.places.size(); ++i) a.Add(b.places[i], b.types[i]);
    return a;
}

int32_t TopLayer(const Board& board) {
    // Starting at 1 gives even an empty board one layer.
    int32_t top = 1;
    for (const auto& place : board.places) top = std::max(top, place.layer);
    return top;
}

DealSolver::Solution Solve(const Board& board, int32_t layers, int32_t budget = DealSolver::DealBudget) {
    return DealSolver::Solve(board.places, board.types, layers, budget);
}

// Plays the line through the play model; returns what went wrong, or "" for a clean win.
std::string Replay(const Board& board, int32_t layers, const std::vector<std::size_t>& line) {
    PlaySetup setup{layers, board.places, board.types, {}, 0};
    auto play = *PlayState::Start(setup);
    for (std::size_t pick : line) {
        const auto id = static_cast<TileId>(pick);
        // Asked before IsPickable so that a repeated pick is reported as such and not as a covered
        // tile.
        if (!play.IsOnBoard(id)) return "tile " + std::to_string(pick) + " picked twice";
        if (!play.IsPickable(id)) return "tile " + std::to_string(pick) + " was covered";
        Apply(play, move::Pick{id}, {});
        if (play.outcome == PlayOutcome::Lost) return "the stack filled at tile " + std::to_string(pick);
    }
    // Running out of picks is not yet a win: tiles may remain on the board or, with the board
    // empty, in the stack. Each gets its own message.
    if (!play.board.empty()) return std::to_string(play.board.size()) + " tiles left on the board";
    if (play.outcome != PlayOutcome::Won) return "tiles left in the stack";
    return "";
}

// Every order of picks, by brute force over the set of picked tiles with the covering rule.
bool WinnableByBruteForce(const Board& tiles, int32_t layers) {
    const std::size_t n = tiles.places.size();
    // Results are kept per set of picked tiles. The order of picks doesn't matter, since three of
    // a type always clear and the stack is fully determined by the counts.
    std::map<uint32_t, bool> known;
    auto win = [&](auto&& self, uint32_t picked) -> bool {
        // Bit i stands for tile i, so a board must have fewer than 32 tiles. Having picked
        // everything counts as a win, which holds because the boards here deal each type in
        // threes.
        if (picked == (1u << n) - 1) return true;
        if (auto it = known.find(picked); it != known.end()) return it->second;
        std::array<int, 20> count{};
        for (std::size_t i = 0; i < n; ++i)
            if (picked & (1u << i)) ++count[static_cast<std::size_t>(tiles.types[i])];
        int inStack = 0;
        // Reduces each count to what is still in the stack, 0 to 2, and adds it up. Four picked
        // a's and two b's leave 1 + 2 = 3.
        for (int& c : count) inStack += (c %= 3);
        bool result = false;
        for (std::size_t b = 0; b < n && !result; ++b) {
            if (picked & (1u << b)) continue;
            bool covered = false;
            for (std::size_t u = 0; u < n; ++u)
                covered |=
                    !(picked & (1u << u)) && PlayRules::Covers(tiles.places[u], tiles.places[b], layers);
            if (covered) continue;
            const bool triple = count[static_cast<std::size_t>(tiles.types[b])] == 2;
            // A third copy clears its type and always fits. Any other tile is refused if it would
            // bring the stack to TileStackSize, because that loses at once.
            if (!triple && inStack + 1 >= GameDefinition::TileStackSize) continue;
            result = self(self, picked | (1u << b));
        }
        known[picked] = result;
        return result;
    };
    return win(win, 0);
}
}  // namespace

TEST(DealSolverTest, SmallBoardsAndTheirVerdicts) {
    struct Case {
        const char* name;
        Board tiles;
        Verdict verdict;
    };
    // In the five-kind tower, a to e put five tiles in the stack, the next a makes six and the
    // third a clears them to four. With six kinds that second a would be the seventh tile, which
    // loses.
    const std::vector<Case> cases{
        {"one triple", Tower("aaa"), Verdict::Winnable},
        {"triples in order", Tower("aaabbbccc"), Verdict::Winnable},
        {"five kinds before the first pair fits", Tower("abcdeaabbccddee"), Verdict::Winnable},
        {"six kinds fill the stack", Tower("abcdefaabbccddeeff"), Verdict::Unwinnable},
        {"the covered triple comes too late", Tower("abcdefgaabbccddeeffgg"), Verdict::Unwinnable},
        // The left tower alone would fill the stack; the right one holds the partners, and only
        // taking from both in turn wins.
        {"two towers in turn", Join(Tower("abcdefg"), Tower("aabbccddeeffgg", 5)), Verdict::Winnable},
        {"flat board of seven kinds", Flat("abcdefggfedcbagabcdef"), Verdict::Winnable},
        {"three towers that each open on a new kind too often",
         Join(Tower("abcdefg"), Join(Tower("gfedcba", 4), Tower("gabcdef", 8))), Verdict::Unwinnable},
    };
    for (const Case& c : cases) {
        const int32_t layers = TopLayer(c.tiles);
        const auto solution = Solve(c.tiles, layers);
        EXPECT_EQ(solution.verdict, c.verdict) << c.name;
        // Checks the table's own expectation too, so a wrong verdict written in a case can't pass
        // just because the solver agrees with it.
        EXPECT_EQ(WinnableByBruteForce(c.tiles, layers), c.verdict == Verdict::Winnable) << c.name;
        if (solution.verdict == Verdict::Winnable) {
            EXPECT_EQ(solution.line.size(), c.tiles.places.size()) << c.name;
            EXPECT_EQ(Replay(c.tiles, layers, solution.line), "") << c.name;
        }
    }
}

TEST(DealSolverTest, AgreesWithBruteForceOnCrowdedBoardsAndItsWinsReplay) {
    // The fixed seed repeats the same draws on every run. Since std::shuffle may differ between
    // standard libraries, so may the boards and the exact split of verdicts.
    std::mt19937 random(20261225);
    int winnable = 0, unwinnable = 0;
    for (int board = 0; board < 300; ++board) {
        // Five to six kinds piled up to six high on a 2 x 2 patch of half-tile steps, so that covers
        // overlap partly and the stack is tight.
        const int kinds = 5 + static_cast<int>(random() % 2);
        std::vector<TileType> kindsDealt;
        for (int k = 0; k < kinds; ++k)
            for (int copy = 0; copy < 3; ++copy) kindsDealt.push_back(static_cast<TileType>(k));
        std::shuffle(kindsDealt.begin(), kindsDealt.end(), random);
        Board tiles;
        for (TileType type : kindsDealt) {
            // Layer, column and row are drawn in this order; changing it changes the boards a seed
            // yields.
            const auto layer = 1 + static_cast<int32_t>(random() % 6);
            const auto column = static_cast<int32_t>(random() % 3);
            tiles.Add({column, static_cast<int32_t>(random() % 3), layer}, type);
        }
        const auto solution = Solve(tiles, 6, 1'000'000);
        const bool expected = WinnableByBruteForce(tiles, 6);
        // Must come before the comparison below, where Unknown would pass for a correct answer on
        // an unwinnable board.
        ASSERT_NE(solution.verdict, Verdict::Unknown) << "board " << board;
        EXPECT_EQ(solution.verdict == Verdict::Winnable, expected) << "board " << board;
        if (solution.verdict == Verdict::Winnable) {
            ++winnable;
            EXPECT_EQ(Replay(tiles, 6, solution.line), "") << "board " << board;
        } else {
            ++unwinnable;
        }
    }
    // The boards must test both answers.
    EXPECT_GT(winnable, 30);
    // Without these minimums, a solver giving one constant verdict could pass on a one-sided set
    // of boards.
    EXPECT_GT(unwinnable, 30);
}

TEST(DealSolverTest, BudgetBoundsTheSearchAndAnswersRepeat) {
    // Seven kinds in seven towers of three, each tower's tiles of three kinds: a lot to search.
    Board tiles;
    const std::string towers[] = {"abc", "bcd", "cde", "def", "efg", "fga", "gab"};
    for (int t = 0; t < 7; ++t) tiles = Join(tiles, Tower(towers[t], 4 * t));
    const auto full = Solve(tiles, 3, 1'000'000);
    EXPECT_EQ(full.verdict, WinnableByBruteForce(tiles, 3) ? Verdict::Winnable : Verdict::Unwinnable);

    // A search that stopped short of the full one must say Unknown. One that visited as many
    // positions may give a real verdict, hence the condition. Unknown must come with an empty
    // line.
    for (int32_t budget : {0, 1, 2, 5}) {
        const auto cut = Solve(tiles, 3, budget);
        EXPECT_LE(cut.positions, budget);
        if (cut.positions < full.positions) {
            EXPECT_EQ(cut.verdict, Verdict::Unknown) << budget;
        }
        EXPECT_TRUE(cut.verdict != Verdict::Unknown || cut.line.empty());
    }
    // The same input must give the same verdict, line and position count, so no state may carry
    // over between calls.
    const auto again = Solve(tiles, 3, 1'000'000);
    EXPECT_EQ(again.verdict, full.verdict);
    EXPECT_EQ(again.line, full.line);
    EXPECT_EQ(again.positions, full.positions);

    EXPECT_EQ(Solve({}, 1).verdict, Verdict::Winnable) << "an empty board is already won";
    const Board aaa = Tower("aaa");
    const std::vector<TileType> twoTypes{TileType::Tile1, TileType::Tile1};
    // Three places but two types: the solver must refuse before visiting a position.
    const auto mismatched = DealSolver::Solve(aaa.places, twoTypes, 3);
    EXPECT_EQ(mismatched.verdict, Verdict::Unknown) << "a type missing for a place is no board";
    EXPECT_EQ(mismatched.positions, 0);
}
