// The play's covering rule on the lattice frees and covers exactly the tiles a player sees covered
// on the drawn board (a tile of a higher layer whose centre lies closer than the overlap distance),
// on every shipped level, from the deal to the last pick.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/LevelFile.h"
#include "core/rules/PlayState.h"
#include "platform/engine/Random.h"
#include "support/TestLevels.h"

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

// The drawn board's overlap distance, in world units (a tile is 1.2 wide).
constexpr float kOverlapDistance = 1.0f;

// Whether a tile drawn at its slot's world position is overlapped by one of a higher layer on the
// board, as the eye judges it; the test's own measure, against which the lattice is checked.
bool DrawnCovered(const Level& level, const PlayState& state, TileId id) {
    const LevelEditorTile& tile = level.levelEditorTiles[static_cast<std::size_t>(id)];
    const Vector3 p = tile.BoardPosition();
    for (TileId other : state.board) {
        const LevelEditorTile& above = level.levelEditorTiles[static_cast<std::size_t>(other)];
        if (above.layer <= tile.layer || above.layer > level.numberOfLayers) continue;
        const Vector3 q = above.BoardPosition();
        if (std::hypot(p.x - q.x, p.y - q.y) < kOverlapDistance) return true;
    }
    return false;
}

void ExpectSameCover(const Level& level, const PlayState& state, const std::string& where) {
    for (TileId id : state.board)
        ASSERT_EQ(state.IsPickable(id), !DrawnCovered(level, state, id)) << where << ", tile " << id;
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

// Every layer of one shape fills the same rows, so each lower tile lies under the layer two up or
// under the half-shifted layer right above: only the top layer's tiles and the uncovered edge are free.
TEST(PlayCoverTest, LayersOfOneShapeLeaveOnlyTheTopFree) {
    Random::InitState(3);
    const Level level = test_levels::GridLevel(120, 5, 4);
    PlaySetup setup;
    setup.numberOfLayers = level.numberOfLayers;
    setup.places = PlayRules::LatticeOf(level.levelEditorTiles);
    setup.types.assign(setup.places.size(), TileType::Tile1);
    const auto state = *PlayState::Start(setup);
    for (TileId id = 0; id < state.TileCount(); ++id) {
        if (state.PlaceOf(id).layer == 4) {
            EXPECT_TRUE(state.IsPickable(id)) << id;
        }
    }
    EXPECT_EQ(state.PickableTiles().size(), 30u);
}

}  // namespace
