// Random games played through the board, hint and stack rules together, checking after every step
// what must always hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "core/rules/HintSearch.h"
#include "core/rules/TileStackRules.h"
#include "framework/Extension.h"
#include "platform/engine/Random.h"
#include "support/TestLevels.h"

namespace {

StackSlotPositions World() {
    StackSlotPositions world;
    for (int k = 0; k < 7; ++k) world[k] = {-3.6f + 1.2f * static_cast<float>(k), 0.1f, 0.0f};
    return world;
}

void ExpectStackInvariants(const TileStackSlots& stack, const std::string& where) {
    int n = 0;
    while (n < 7 && stack.slots[n]) ++n;
    for (int k = n; k < 7; ++k) EXPECT_FALSE(stack.slots[k]) << where << ": gap before slot " << k;
    std::set<TileType> seen;
    for (int k = 0; k < n; ++k) {
        const TileType type = stack.slots[k]->type;
        if (k == 0 || stack.slots[k - 1]->type != type) {
            EXPECT_FALSE(seen.count(type)) << where << ": second run of " << EnumName(type);
            seen.insert(type);
        }
        if (k >= 2) {
            EXPECT_FALSE(stack.slots[k - 1]->type == type && stack.slots[k - 2]->type == type)
                << where << ": three of a kind at " << k;
        }
    }
    std::multiset<int> inSlots, inRewind(stack.rewindTiles.begin(), stack.rewindTiles.end());
    for (int k = 0; k < n; ++k) inSlots.insert(stack.slots[k]->id);
    EXPECT_EQ(inSlots, inRewind) << where << ": rewind list and slots disagree";
}

struct Game {
    Level level;
    std::vector<BoardTile> board;
    std::vector<int> boardIds;
    std::vector<BoardTile> original;  // by id
    TileStackSlots stack;
    StackSlotPositions world = World();
    bool lost = false;

    void Remove(std::size_t index) {
        board.erase(board.begin() + static_cast<std::ptrdiff_t>(index));
        boardIds.erase(boardIds.begin() + static_cast<std::ptrdiff_t>(index));
    }
    InsertedTile Stack(int id, TileType type) {
        const auto next = TileStackRules::GetNextTileStackData(stack, type, world);
        EXPECT_NE(next.tileStackData, TileStackData::Default);
        const auto inserted = TileStackRules::InsertATileGUI(
            stack, {id, type}, next.tileStackData.inStackTilePositionIndex, world);
        EXPECT_TRUE(inserted.inserted);
        lost |= inserted.isFull;
        return inserted;
    }
};

TEST(PlayPropertyTest, RandomGamesKeepEveryRule) {
    int wins = 0, losses = 0, hints = 0, rewinds = 0;
    for (int seed = 0; seed < 150; ++seed) {
        Random::InitState(seed * 104729 + 17);
        const int layers = Random::Range(1, 7);
        Game game;
        game.level =
            test_levels::GridLevel(3 * Random::Range(1, 33 * layers + 1), Random::Range(1, 21), layers);
        auto dealt = game.level.GetTiles(TutorialType::None);
        ASSERT_TRUE(dealt) << dealt.ErrorMessage();
        game.board = test_levels::BoardOf(dealt.Value());
        game.original = game.board;
        for (std::size_t i = 0; i < game.board.size(); ++i) game.boardIds.push_back(static_cast<int>(i));
        std::map<int, TileType> stackedType;

        for (int step = 0;
             step < 2000 && !game.lost && !(game.board.empty() && TileStackRules::IsEmpty(game.stack));
             ++step) {
            const std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(step);
            BoardRules::SetTilesPickablity(game.board, layers);
            const int roll = Random::Range(0, 20);
            const auto types = TileStackRules::TileTypes(game.stack);
            if (roll == 0 && !game.stack.rewindTiles.empty()) {
                const auto rewound = TileStackRules::RewindATile(game.stack, game.world);
                ASSERT_TRUE(rewound) << where;
                BoardTile back = game.original[rewound->tile];
                back.type = stackedType[rewound->tile];
                game.board.push_back(back);
                game.boardIds.push_back(rewound->tile);
                ++rewinds;
            } else if (roll == 1) {
                const auto before = test_levels::CountTypes(game.board);
                BoardRules::Reload(game.board,
                                   [](std::vector<TileType>& types) { Extension::Shuffle(types); });
                EXPECT_EQ(test_levels::CountTypes(game.board), before) << where;
            } else if (roll <= 3 || game.board.empty()) {
                // Every type has a multiple of three tiles, so a hint exists exactly when the
                // largest stack group can be completed within seven slots.
                int largest = 0;
                for (TileType t : types)
                    largest = std::max(largest, static_cast<int>(std::count(types.begin(), types.end(), t)));
                const bool expected =
                    types.empty() ? !game.board.empty() : static_cast<int>(types.size()) + 3 - largest <= 7;
                const auto hint = HintSearch::CheckUseHints(game.board, layers, types);
                ASSERT_EQ(hint.has_value(), expected) << where;
                if (!hint) {
                    if (game.board.empty()) break;  // leftovers in the stack: the game is lost
                    continue;
                }
                const TileType type = game.board[hint->front()].type;
                const int held = static_cast<int>(std::count(types.begin(), types.end(), type));
                EXPECT_EQ(static_cast<int>(hint->size()), 3 - held) << where;
                std::vector<std::pair<int, TileType>> moved;
                for (std::size_t index : *hint) {
                    EXPECT_EQ(game.board[index].type, type) << where;
                    moved.emplace_back(game.boardIds[index], game.board[index].type);
                }
                auto byIndex = *hint;
                std::sort(byIndex.rbegin(), byIndex.rend());
                for (std::size_t index : byIndex) game.Remove(index);
                InsertedTile last;
                for (auto [id, t] : moved) {
                    stackedType[id] = t;
                    last = game.Stack(id, t);
                }
                EXPECT_TRUE(last.combo) << where << ": a hint always ends in a match";
                ++hints;
            } else {
                std::vector<std::size_t> free;
                for (std::size_t i = 0; i < game.board.size(); ++i)
                    if (game.board[i].isPickable) free.push_back(i);
                ASSERT_FALSE(free.empty()) << where << ": a board with tiles always has a free one";
                const std::size_t index =
                    free[static_cast<std::size_t>(Random::Range(0, static_cast<int>(free.size())))];
                const int id = game.boardIds[index];
                const TileType type = game.board[index].type;
                game.Remove(index);
                stackedType[id] = type;
                game.Stack(id, type);
            }
            ExpectStackInvariants(game.stack, where);
            // Combos take whole triples, so every type still counts a multiple of three.
            auto counts = test_levels::CountTypes(game.board);
            for (auto t : TileStackRules::TileTypes(game.stack)) ++counts[t];
            for (auto [t, count] : counts) EXPECT_EQ(count % 3, 0) << where << " " << EnumName(t);
            if (::testing::Test::HasFailure()) return;
        }
        if (game.board.empty() && TileStackRules::IsEmpty(game.stack)) ++wins;
        if (game.lost) ++losses;
    }
    // The random player must have walked every road for the test to mean something.
    EXPECT_GT(wins, 10);
    EXPECT_GT(losses, 10);
    EXPECT_GT(hints, 100);
    EXPECT_GT(rewinds, 100);
}

}  // namespace
