#include "core/rules/DealSolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>

#include "core/rules/TileStackRules.h"

namespace {
using DealSolver::Verdict;

// One column of tiles on one spot, top tile first: only the top one is ever free.
std::vector<BoardTile> Tower(const std::string& topDown, Vector3 at = {0, 0, 0}, int32_t base = 1) {
    std::vector<BoardTile> tiles;
    const auto n = static_cast<int32_t>(topDown.size());
    for (int32_t i = 0; i < n; ++i)
        tiles.push_back({static_cast<TileType>(topDown[static_cast<std::size_t>(i)] - 'a'), base + n - 1 - i,
                         at, true, 0});
    return tiles;
}

// Every tile free, side by side.
std::vector<BoardTile> Flat(const std::string& types) {
    std::vector<BoardTile> tiles;
    for (std::size_t i = 0; i < types.size(); ++i)
        tiles.push_back(
            {static_cast<TileType>(types[i] - 'a'), 1, {2.0f * static_cast<float>(i), 0, 0}, true, 0});
    return tiles;
}

int32_t TopLayer(const std::vector<BoardTile>& tiles) {
    int32_t top = 1;
    for (const auto& tile : tiles) top = std::max(top, tile.layer);
    return top;
}

// Plays the line through the game's own rules; returns what went wrong, or "" for a clean win.
std::string Replay(std::vector<BoardTile> board, int32_t layers, const std::vector<std::size_t>& line) {
    std::vector<std::size_t> ids(board.size());
    for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = i;
    TileStackSlots stack;
    const StackSlotPositions world{};
    for (std::size_t pick : line) {
        BoardRules::SetTilesPickablity(board, layers);
        const auto at = std::find(ids.begin(), ids.end(), pick);
        if (at == ids.end()) return "tile " + std::to_string(pick) + " picked twice";
        const auto index = static_cast<std::size_t>(at - ids.begin());
        if (!board[index].isPickable) return "tile " + std::to_string(pick) + " was covered";
        const TileType type = board[index].type;
        board.erase(board.begin() + static_cast<std::ptrdiff_t>(index));
        ids.erase(at);
        const auto next = TileStackRules::GetNextTileStackData(stack, type, world);
        const auto inserted =
            TileStackRules::InsertATileGUI(stack, {static_cast<StackTileId>(pick), type},
                                           next.tileStackData.inStackTilePositionIndex, world);
        if (!inserted.inserted || inserted.isFull) return "the stack filled at tile " + std::to_string(pick);
    }
    if (!board.empty()) return std::to_string(board.size()) + " tiles left on the board";
    if (!TileStackRules::IsEmpty(stack)) return "tiles left in the stack";
    return "";
}

// Every order of picks, by brute force over the set of picked tiles with the real covering rule.
bool WinnableByBruteForce(const std::vector<BoardTile>& tiles, int32_t layers) {
    const std::size_t n = tiles.size();
    std::map<uint32_t, bool> known;
    auto win = [&](auto&& self, uint32_t picked) -> bool {
        if (picked == (1u << n) - 1) return true;
        if (auto it = known.find(picked); it != known.end()) return it->second;
        std::vector<BoardTile> board;
        std::vector<std::size_t> index;
        std::array<int, 20> count{};
        for (std::size_t i = 0; i < n; ++i) {
            if (picked & (1u << i)) {
                ++count[static_cast<std::size_t>(tiles[i].type)];
            } else {
                board.push_back(tiles[i]);
                index.push_back(i);
            }
        }
        int inStack = 0;
        for (int& c : count) inStack += (c %= 3);
        BoardRules::SetTilesPickablity(board, layers);
        bool result = false;
        for (std::size_t b = 0; b < board.size() && !result; ++b) {
            if (!board[b].isPickable) continue;
            const bool triple = count[static_cast<std::size_t>(board[b].type)] == 2;
            if (!triple && inStack + 1 >= GameDefinition::TileStackSize) continue;
            result = self(self, picked | (1u << index[b]));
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
        std::vector<BoardTile> tiles;
        Verdict verdict;
    };
    auto join = [](std::vector<BoardTile> a, const std::vector<BoardTile>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<Case> cases{
        {"one triple", Tower("aaa"), Verdict::Winnable},
        {"triples in order", Tower("aaabbbccc"), Verdict::Winnable},
        {"five kinds before the first pair fits", Tower("abcdeaabbccddee"), Verdict::Winnable},
        {"six kinds fill the stack", Tower("abcdefaabbccddeeff"), Verdict::Unwinnable},
        {"the covered triple comes too late", Tower("abcdefgaabbccddeeffgg"), Verdict::Unwinnable},
        // The left tower alone would fill the stack; the right one holds the partners, and only
        // taking from both in turn wins.
        {"two towers in turn", join(Tower("abcdefg"), Tower("aabbccddeeffgg", {3, 0, 0})), Verdict::Winnable},
        {"flat board of seven kinds", Flat("abcdefggfedcbagabcdef"), Verdict::Winnable},
        {"three towers that each open on a new kind too often",
         join(Tower("abcdefg"), join(Tower("gfedcba", {2, 0, 0}), Tower("gabcdef", {4, 0, 0}))),
         Verdict::Unwinnable},
    };
    for (const Case& c : cases) {
        const int32_t layers = TopLayer(c.tiles);
        const auto solution = DealSolver::Solve(c.tiles, layers);
        EXPECT_EQ(solution.verdict, c.verdict) << c.name;
        EXPECT_EQ(WinnableByBruteForce(c.tiles, layers), c.verdict == Verdict::Winnable) << c.name;
        if (solution.verdict == Verdict::Winnable) {
            EXPECT_EQ(solution.line.size(), c.tiles.size()) << c.name;
            EXPECT_EQ(Replay(c.tiles, layers, solution.line), "") << c.name;
        }
    }
}

TEST(DealSolverTest, AgreesWithBruteForceOnCrowdedBoardsAndItsWinsReplay) {
    std::mt19937 random(20261225);
    int winnable = 0, unwinnable = 0;
    for (int board = 0; board < 300; ++board) {
        // Five to six kinds piled up to six high on a 2 x 2 patch of half-tile steps, so that covers
        // overlap partly and the stack is tight.
        const int kinds = 5 + static_cast<int>(random() % 2);
        std::vector<BoardTile> tiles;
        for (int k = 0; k < kinds; ++k)
            for (int copy = 0; copy < 3; ++copy) tiles.push_back({static_cast<TileType>(k), 1, {}, true, 0});
        std::shuffle(tiles.begin(), tiles.end(), random);
        for (auto& tile : tiles) {
            tile.layer = 1 + static_cast<int32_t>(random() % 6);
            tile.position = {0.5f * static_cast<float>(random() % 3), 0.5f * static_cast<float>(random() % 3),
                             0};
        }
        const auto solution = DealSolver::Solve(tiles, 6, 1'000'000);
        const bool expected = WinnableByBruteForce(tiles, 6);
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
    EXPECT_GT(unwinnable, 30);
}

TEST(DealSolverTest, BudgetBoundsTheSearchAndAnswersRepeat) {
    // Seven kinds in seven towers of three, each tower's tiles of three kinds: a lot to search.
    std::vector<BoardTile> tiles;
    const std::string towers[] = {"abc", "bcd", "cde", "def", "efg", "fga", "gab"};
    for (int t = 0; t < 7; ++t) {
        const auto tower = Tower(towers[t], {2.0f * static_cast<float>(t), 0, 0});
        tiles.insert(tiles.end(), tower.begin(), tower.end());
    }
    const auto full = DealSolver::Solve(tiles, 3, 1'000'000);
    EXPECT_EQ(full.verdict, WinnableByBruteForce(tiles, 3) ? Verdict::Winnable : Verdict::Unwinnable);

    for (int32_t budget : {0, 1, 2, 5}) {
        const auto cut = DealSolver::Solve(tiles, 3, budget);
        EXPECT_LE(cut.positions, budget);
        if (cut.positions < full.positions) {
            EXPECT_EQ(cut.verdict, Verdict::Unknown) << budget;
        }
        EXPECT_TRUE(cut.verdict != Verdict::Unknown || cut.line.empty());
    }
    const auto again = DealSolver::Solve(tiles, 3, 1'000'000);
    EXPECT_EQ(again.verdict, full.verdict);
    EXPECT_EQ(again.line, full.line);
    EXPECT_EQ(again.positions, full.positions);

    EXPECT_EQ(DealSolver::Solve({}, 1).verdict, Verdict::Winnable) << "an empty board is already won";
}
