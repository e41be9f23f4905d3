#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "AutoPlayer.h"
#include "core/Level.h"

// How often the automatic player wins a level, on the same deals with and without boosters.
struct LevelRating {
    int32_t deals = 0;
    int32_t winsWithoutBoosters = 0;
    int32_t winsWithBoosters = 0;
    // Over all deals played with boosters.
    BoosterTurns boostersUsed;
    // Set when a deal failed or the player broke a rule; the counts are then incomplete.
    std::string fault;
};

// The seed of the global random source for deal d of a run from seed.
int DealSeed(uint32_t seed, int32_t deal);

// The boosters a player who has finished the lessons may use on the level, at the counts a new
// player starts with.
BoosterTurns StartingBoosters(const Level& level);

// Plays deals games of the level twice, without and with StartingBoosters. Deal d is dealt by the
// game's own deal after seeding the global random source from seed and d, so a rating repeats.
LevelRating RateLevel(const Level& level, int32_t deals, uint32_t seed, const PlayerOptions& options = {});

// Reads, checks and rates one level file; the line the tool prints for it, without a newline:
// "PATH: N tiles, L layers, T types; wins W% without boosters, B% with boosters (U boosters a
// deal; D deals)", or "PATH: " and what is wrong. ok is false for a faulty file.
std::string RateLevelFile(const std::filesystem::path& path, int32_t deals, uint32_t seed, bool& ok,
                          const PlayerOptions& options = {});
