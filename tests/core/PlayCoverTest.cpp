// The play's covering rule on the lattice frees and covers exactly the tiles that the board's rule
// over world positions does, on every shipped level, from the deal to the last pick.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/LevelFile.h"
#include "core/rules/BoardRules.h"
#include "core/rules/PlayState.h"
#include "platform/engine/Random.h"

namespace fs = std::filesystem;

namespace {

std::vector<Level> ShippedLevels() {
    const fs::path folder = fs::path(BRINDLEMOOR_TEST_FIXTURES) / ".." / ".." / "assets" / "Levels";
    std::vector<Level> levels;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        auto level = ReadLevel(text.str(), entry.path().stem().string());
        EXPECT_TRUE(level) << entry.path() << ": " << level.ErrorMessage();
        if (level) levels.push_back(std::move(level).Value());
    }
    return levels;
}

void ExpectSameCover(const Level& level, const PlayState& state, const std::string& where) {
    std::vector<BoardTile> world;
    for (TileId id : state.board) {
        const LevelEditorTile& slot = level.levelEditorTiles[static_cast<std::size_t>(id)];
        world.push_back({state.TypeOf(id), slot.layer, slot.BoardPosition(), true, 0});
    }
    BoardRules::SetTilesPickablity(world, level.numberOfLayers);
    for (std::size_t i = 0; i < world.size(); ++i)
        ASSERT_EQ(state.IsPickable(state.board[i]), world[i].isPickable)
            << where << ", tile " << state.board[i];
}

TEST(PlayCoverTest, TheLatticeRuleFreesTheSameTilesAsTheWorldRuleOnEveryShippedLevel) {
    const auto levels = ShippedLevels();
    ASSERT_GT(levels.size(), 100u);
    for (const Level& level : levels) {
        const std::string name = std::to_string(level.mapID) + "-" + std::to_string(level.levelID);
        // Types do not cover; all alike, every third pick is a triple and the tray never fills.
        PlaySetup setup;
        setup.numberOfLayers = level.numberOfLayers;
        setup.places = PlayRules::LatticeOf(level.levelEditorTiles);
        setup.types.assign(setup.places.size(), TileType::Tile1);
        setup.boosters = {1000, 0, 0};
        auto state = *PlayState::Start(setup);
        Random::InitState(level.mapID * 100 + level.levelID);
        int step = 0;
        while (!state.board.empty()) {
            const std::string where = name + " step " + std::to_string(step++);
            ExpectSameCover(level, state, where);
            if (::testing::Test::HasFatalFailure()) return;
            const auto free = state.PickableTiles();
            ASSERT_FALSE(free.empty()) << where;
            // Now and then a rewind, so tiles come back to the board too.
            if (Random::Range(0, 6) == 0 && state.TilesInTray() > 0) {
                Apply(state, move::Rewind{}, {});
                continue;
            }
            Apply(state,
                  move::Pick{free[static_cast<std::size_t>(Random::Range(0, static_cast<int>(free.size())))]},
                  {});
        }
    }
}

}  // namespace
