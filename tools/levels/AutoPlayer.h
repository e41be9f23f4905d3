#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/Level.h"
#include "core/rules/TileType.h"

// A strong automatic player for measuring how hard a level is. It sees every tile, covered ones
// too (the game shows them greyed), and plays on the game's own play model (PlayState): the covering
// rule, the tile stack, the hint search, rewind and reload. Before each pick it searches ahead, depth first,
// for a line of picks that clears the board, remembering positions it has proved lost; a search
// that runs out of its budget plays its most promising pick. When it has proved that no line of
// picks clears the board from where it stands, it uses a booster, as a player who is stuck does:
// a hint, else a rewind, else a reload. Without boosters left, such a position is a loss.
struct BoosterTurns {
    int32_t rewind = 0;
    int32_t hint = 0;
    int32_t reload = 0;
    int32_t Total() const { return rewind + hint + reload; }
    friend bool operator==(const BoosterTurns&, const BoosterTurns&) = default;
};

// How the player thinks. Strong is the searching player above. Typical remembers every tile it has
// seen and weighs each pick by the best pick it leaves; it uses a booster when no pick it can see
// keeps the stack open. Careless picks the free tile whose type is closest to a triple and reaches
// for a booster only when the next pick would fill the stack.
enum class PlayerModel { Careless, Typical, Strong };

struct PlayerOptions {
    PlayerModel model = PlayerModel::Strong;
    // Positions the search may visit before each pick; more plays stronger and slower.
    int32_t searchBudget = 4000;
    // Times a lost game may be revived (an advertisement each): three tiles go back from the stack.
    int32_t revives = 0;
    // Boosters the player is willing to spend on one game, whatever the purse holds: a player keeps
    // some back for the levels to come.
    int32_t maxBoosters = 1000000;
};

struct PlayedDeal {
    bool won = false;
    int32_t picks = 0;
    BoosterTurns used;
    int32_t revives = 0;
    // What happened, in order: 'p' a pick, 'c' a pick that made a triple, 'b' a booster, 'r' a revive.
    std::string timeline;
    // Set when the player's own view of the board disagreed with the rules; the game is then
    // counted as lost. Never expected: it marks a fault of the player.
    std::string fault;
};

// Plays one deal through the play model: dealt holds the types of Level::GetTiles in slot order.
// Reloads shuffle with the game's global random source, so seed it for a repeatable game.
PlayedDeal PlayDeal(const Level& level, std::vector<TileType> dealt, BoosterTurns boosters,
                    const PlayerOptions& options = {});
