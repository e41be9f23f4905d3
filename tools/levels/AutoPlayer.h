#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/Level.h"
#include "core/rules/BoardRules.h"

// A strong automatic player for measuring how hard a level is. It sees every tile, covered ones
// too (the game shows them greyed), and plays through the game's own rules: the covering rule, the
// tile stack, the hint search, rewind and reload. Before each pick it searches ahead, depth first,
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

struct PlayerOptions {
    // Positions the search may visit before each pick; more plays stronger and slower.
    int32_t searchBudget = 4000;
};

struct PlayedDeal {
    bool won = false;
    int32_t picks = 0;
    BoosterTurns used;
    // Set when the player's own view of the board disagreed with the rules; the game is then
    // counted as lost. Never expected: it marks a fault of the player.
    std::string fault;
};

// Plays one deal: dealt holds the tiles of Level::GetTiles in slot order, with their types.
// Reloads shuffle with the game's global random source, so seed it for a repeatable game.
PlayedDeal PlayDeal(const Level& level, std::vector<BoardTile> dealt, BoosterTurns boosters,
                    const PlayerOptions& options = {});
