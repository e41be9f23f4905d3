/*
 * Plays one losing row of picks on a real PlayState and on TrayCounts side by side, then undoes
 * the counts back to the start. A second test checks that the hash keys repeat from call to call
 * and never collide among the first thousand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/rules/PlayState.h"
#include "core/rules/TrayCounts.h"

namespace {

// The searches' counts follow the real tray pick by pick, and every Add is taken back by Undo.
TEST(TrayCountsTest, CountsFollowTheTrayAndUndoTakesEachAddBack) {
    // Two triples, then seven types alone: the seventh fills the tray; one tile stays on the board.
    std::vector<TileType> types;
    // Tiles 4 and 6 complete the two triples, leaving only tile 3 in the tray. Tiles 7 to 12 then
    // bring it to seven, and tile 13 is never picked.
    for (int t : {1, 2, 1, 3, 1, 2, 2, 4, 5, 6, 7, 8, 9, 10}) types.push_back(static_cast<TileType>(t - 1));
    PlaySetup setup;
    for (std::size_t i = 0; i < types.size(); ++i)
        setup.places.push_back(LatticePoint::At(static_cast<int32_t>(i), 0, 1));
    setup.types = types;
    auto play = *PlayState::Start(setup);
    TrayCounts counts;
    std::vector<TrayCounts> before;
    for (TileId id = 0; id < play.TileCount() && !play.IsDecided(); ++id) {
        const auto type = static_cast<std::size_t>(play.TypeOf(id));
        // Asked before Add, since it foretells whether this pick will lose.
        const bool fills = counts.Fills(type);
        before.push_back(counts);
        Apply(play, move::Pick{id}, {});
        counts.Add(type);
        const TrayCounts real = TrayCounts::Of(play.tray.slots);
        EXPECT_EQ(counts.count, real.count) << "after tile " << id;
        EXPECT_EQ(counts.total, real.total) << "after tile " << id;
        EXPECT_EQ(fills, play.outcome == PlayOutcome::Lost) << "after tile " << id;
    }
    EXPECT_EQ(play.outcome, PlayOutcome::Lost);
    EXPECT_EQ(play.TilesInTray(), GameDefinition::TileStackSize) << "the row ends in a full tray";
    // Newest first, as Undo reverses the latest Add: undoing tile 4 must bring its type back from
    // 0 to 2.
    for (TileId id = static_cast<TileId>(before.size()) - 1; id >= 0; --id) {
        counts.Undo(static_cast<std::size_t>(play.TypeOf(id)));
        EXPECT_EQ(counts.count, before[static_cast<std::size_t>(id)].count) << "undoing tile " << id;
        EXPECT_EQ(counts.total, before[static_cast<std::size_t>(id)].total) << "undoing tile " << id;
    }
}

TEST(TrayCountsTest, HashKeysAreFixedAndDistinct) {
    const auto keys = TileHashKeys(1000);
    EXPECT_EQ(keys, TileHashKeys(1000));
    for (std::size_t i = 0; i < keys.size(); ++i)
        for (std::size_t j = i + 1; j < keys.size(); ++j) ASSERT_NE(keys[i], keys[j]) << i << " " << j;
}

}  // namespace
