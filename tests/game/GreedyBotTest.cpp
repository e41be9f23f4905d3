// A greedy player driving brindlemoor-sim through the twenty shipped levels of map 1: the levels
// must be winnable by plain play, and the simulator must carry a whole run.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>

#include "SimProcess.h"

using namespace game_test;

namespace {

struct BoardTileState {
    int id = 0;
    std::string type;
    int layer = 0;
    double x = 0, y = 0;
    bool pickable = false;
};

double Num(const JsonValue* v) {
    if (!v) return 0;
    return v->kind == JsonValue::Kind::Integer ? static_cast<double>(v->integer) : v->number;
}

std::vector<BoardTileState> BoardOf(const JsonValue& state) {
    std::vector<BoardTileState> board;
    for (const JsonValue& t : state.Find("board")->items)
        board.push_back({static_cast<int>(t.Find("id")->integer), t.Find("type")->text,
                         static_cast<int>(t.Find("layer")->integer), Num(t.Find("x")), Num(t.Find("y")),
                         t.Find("pickable")->boolean});
    return board;
}

bool Covers(const BoardTileState& upper, const BoardTileState& lower) {
    return upper.layer > lower.layer && std::hypot(upper.x - lower.x, upper.y - lower.y) < 1.0;
}

// How many tiles would be free once this one has gone: those it covers that nothing else covers.
int Uncovers(const BoardTileState& tile, const std::vector<BoardTileState>& board) {
    int freed = 0;
    for (const BoardTileState& lower : board) {
        if (!Covers(tile, lower)) continue;
        int coverers = 0;
        for (const BoardTileState& u : board) coverers += Covers(u, lower);
        freed += coverers == 1;
    }
    return freed;
}

// The tile to pick: of a type already in the tray (the fullest group first, then the type with more
// free tiles), else of the type with the most free tiles; within the type the tile that frees the
// most others, then the higher one. Ties go to the first in board order.
std::optional<int> Choose(const std::vector<BoardTileState>& board, const std::map<std::string, int>& tray) {
    std::vector<std::pair<std::string, std::vector<const BoardTileState*>>> byType;
    for (const BoardTileState& t : board) {
        if (!t.pickable) continue;
        auto it =
            std::find_if(byType.begin(), byType.end(), [&](const auto& e) { return e.first == t.type; });
        if (it == byType.end()) {
            byType.push_back({t.type, {}});
            it = byType.end() - 1;
        }
        it->second.push_back(&t);
    }
    if (byType.empty()) return std::nullopt;
    auto inTray = [&](const std::string& type) {
        auto it = tray.find(type);
        return it == tray.end() ? 0 : it->second;
    };
    const std::vector<const BoardTileState*>* chosen = nullptr;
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
    const BoardTileState* pick = nullptr;
    std::pair<int, int> score{-1, -1};
    for (const BoardTileState* t : *chosen)
        if (std::pair{Uncovers(*t, board), t->layer} > score) {
            score = {Uncovers(*t, board), t->layer};
            pick = t;
        }
    return pick->id;
}

struct LevelResult {
    bool won = false;
    int picks = 0;
    int leftOnBoard = 0;
    int stars = 0;
};

LevelResult PlayLevel(SimProcess& sim, int level) {
    LevelResult result;
    if (!sim.Send("play 1 " + std::to_string(level))) return result;
    auto state = sim.Send("wait 2.5");
    while (state && !state->Find("board")->items.empty()) {
        const auto board = BoardOf(*state);
        std::map<std::string, int> tray;
        for (const JsonValue& t : state->Find("stack")->items) ++tray[t.Find("type")->text];
        const auto id = Choose(board, tray);
        if (!id) break;
        if (!sim.Send("tap " + std::to_string(*id))) return result;
        ++result.picks;
        state = sim.Send("wait 0.6");
        if (!state || state->Find("stack")->items.size() == 7 || HasEvent(*state, "LoseLevel")) break;
    }
    if (!state) return result;
    result.leftOnBoard = static_cast<int>(state->Find("board")->items.size());
    state = sim.Send("wait 2.2");
    if (!state) return result;
    result.won = HasEvent(*state, "WinLevel");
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
