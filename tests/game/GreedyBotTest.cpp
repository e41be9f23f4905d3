// A greedy player driving brindlemoor-sim through the twenty shipped levels of map 1: the levels
// must be winnable by plain play, the simulator must carry a whole run, and the game's board must
// stay the one the play model gives for the same picks.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "SimProcess.h"
#include "core/LevelFile.h"
#include "core/rules/PlayState.h"

using namespace game_test;

namespace {
namespace fs = std::filesystem;

struct BoardTileState {
    int id = 0;
    std::string type;
    bool pickable = false;
    friend bool operator==(const BoardTileState&, const BoardTileState&) = default;
};

std::vector<BoardTileState> BoardOf(const JsonValue& state) {
    std::vector<BoardTileState> board;
    for (const JsonValue& t : state.Find("board")->items)
        board.push_back(
            {static_cast<int>(t.Find("id")->integer), t.Find("type")->text, t.Find("pickable")->boolean});
    return board;
}

std::optional<Level> ShippedLevel(int map, int level) {
    const fs::path file = fs::path(BRINDLEMOOR_TEST_FIXTURES) / ".." / ".." / "assets" /
                          (std::string(LevelResourcePath(map, level)) + ".json");
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    auto read = ReadLevel(text.str(), file.stem().string());
    if (!read) return std::nullopt;
    return std::move(read).Value();
}

// The bot's own copy of the play, on the play model: dealt as the simulator shows the board, and
// told each pick. It must show the same board as the game after every pick.
std::optional<PlayState> Mirror(const Level& level, const std::vector<BoardTileState>& board) {
    PlaySetup setup;
    setup.numberOfLayers = level.numberOfLayers;
    setup.places = PlayRules::LatticeOf(level.levelEditorTiles);
    setup.types.assign(setup.places.size(), TileType::Tile1);
    if (board.size() != setup.places.size()) return std::nullopt;
    for (const BoardTileState& t : board) {
        const auto type = EnumFromName<TileType>(t.type);
        if (!type || t.id < 0 || t.id >= static_cast<int>(setup.types.size())) return std::nullopt;
        setup.types[static_cast<std::size_t>(t.id)] = *type;
    }
    return PlayState::Start(setup);
}

std::vector<BoardTileState> BoardOf(const PlayState& play) {
    std::vector<BoardTileState> board;
    for (TileId id : play.board)
        board.push_back({id, std::string(EnumName(play.TypeOf(id))), play.IsPickable(id)});
    return board;
}

// How many tiles would be free once this one has gone: those it covers that nothing else covers.
int Uncovers(const PlayState& play, TileId tile) {
    int freed = 0;
    for (std::size_t lower : play.CoveredBy(tile)) {
        const auto id = static_cast<TileId>(lower);
        freed += play.IsOnBoard(id) && play.coverers[lower] == 1;
    }
    return freed;
}

// The tile to pick: of a type already in the tray (the fullest group first, then the type with more
// free tiles), else of the type with the most free tiles; within the type the tile that frees the
// most others, then the higher one. Ties go to the first in board order.
std::optional<int> Choose(const PlayState& play) {
    std::vector<std::pair<TileType, std::vector<TileId>>> byType;
    for (TileId id : play.PickableTiles()) {
        const TileType type = play.TypeOf(id);
        auto it = std::find_if(byType.begin(), byType.end(), [&](const auto& e) { return e.first == type; });
        if (it == byType.end()) {
            byType.push_back({type, {}});
            it = byType.end() - 1;
        }
        it->second.push_back(id);
    }
    if (byType.empty()) return std::nullopt;
    std::map<TileType, int> tray;
    for (TileId id : play.TrayTiles()) ++tray[play.TypeOf(id)];
    auto inTray = [&](TileType type) {
        auto it = tray.find(type);
        return it == tray.end() ? 0 : it->second;
    };
    const std::vector<TileId>* chosen = nullptr;
    std::pair<int, int> best{-1, -1};
    for (const auto& [type, tiles] : byType)
        if (inTray(type) > 0 && std::pair{inTray(type), static_cast<int>(tiles.size())} > best) {
            best = {inTray(type), static_cast<int>(tiles.size())};
            chosen = &tiles;
        }
    if (!chosen) {
        int most = -1;
        for (const auto& [type, tiles] : byType)
            if (static_cast<int>(tiles.size()) > most) {
                most = static_cast<int>(tiles.size());
                chosen = &tiles;
            }
    }
    std::optional<TileId> pick;
    std::pair<int, int> score{-1, -1};
    for (TileId id : *chosen)
        if (std::pair{Uncovers(play, id), play.PlaceOf(id).layer} > score) {
            score = {Uncovers(play, id), play.PlaceOf(id).layer};
            pick = id;
        }
    return pick;
}

struct LevelResult {
    bool won = false;
    int picks = 0;
    int leftOnBoard = 0;
    int stars = 0;
};

LevelResult PlayLevel(SimProcess& sim, int level) {
    LevelResult result;
    const auto file = ShippedLevel(1, level);
    EXPECT_TRUE(file) << "level 1-" << level;
    if (!file || !sim.Send("play 1 " + std::to_string(level))) return result;
    auto state = sim.Send("wait 2.5");
    if (!state) return result;
    auto play = Mirror(*file, BoardOf(*state));
    EXPECT_TRUE(play) << "level 1-" << level << ": the board does not match the level file";
    if (!play) return result;
    while (state && !state->Find("board")->items.empty()) {
        EXPECT_EQ(BoardOf(*state), BoardOf(*play))
            << "level 1-" << level << " after " << result.picks << " picks";
        const auto id = Choose(*play);
        if (!id) break;
        if (!sim.Send("tap " + std::to_string(*id))) return result;
        Apply(*play, move::Pick{*id}, {});
        ++result.picks;
        state = sim.Send("wait 0.6");
        if (!state || state->Find("stack")->items.size() == 7 || HasEvent(*state, "LoseLevel")) break;
    }
    if (!state) return result;
    result.leftOnBoard = static_cast<int>(state->Find("board")->items.size());
    state = sim.Send("wait 2.2");
    if (!state) return result;
    result.won = HasEvent(*state, "WinLevel");
    EXPECT_EQ(result.won, play->outcome == PlayOutcome::Won) << "level 1-" << level;
    result.stars = static_cast<int>(state->Find("saved")->Find("AchievedStarsForChest")->integer);
    return result;
}

}  // namespace

TEST(GreedyBotTest, WinsNearlyEveryLevelOfTheFirstMap) {
    SimProcess sim({"--seed", "7"});
    ASSERT_TRUE(sim.ok());
    for (int t = 1; t <= 4; ++t)
        ASSERT_TRUE(sim.Send("set HasCompletedTutorial" + std::to_string(t) + " true"));
    int wins = 0, starsBefore = 0;
    std::string table;
    for (int level = 1; level <= 20; ++level) {
        const LevelResult r = PlayLevel(sim, level);
        wins += r.won;
        table += "level 1-" + std::to_string(level) + ": " + (r.won ? "won" : "lost") + " after " +
                 std::to_string(r.picks) + " picks, " + std::to_string(r.leftOnBoard) +
                 " left on the board, " + std::to_string(r.stars - starsBefore) + " stars\n";
        starsBefore = r.stars;
        RecordProperty("level_1_" + std::to_string(level), r.won ? "won" : "lost");
    }
    std::cout << table << "wins: " << wins << " of 20\n";
    RecordProperty("wins", wins);
    EXPECT_GE(wins, 18) << table;
}
