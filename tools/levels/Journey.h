#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "AutoPlayer.h"
#include "core/Level.h"

// A new player's way through every level in order, with one purse for the whole game: the saved
// record's starting boosters and gold, gold by stars for each win, the gift chest that stars fill,
// the advertisement gift every ten minutes of play, the store (a player out of a booster buys its
// pack when the gold reaches), a retry after each loss and a revive (an advertisement) before it.
struct JourneyOptions {
    PlayerModel model = PlayerModel::Typical;
    // Players, each a journey of its own from seed and its number.
    int32_t players = 20;
    uint32_t seed = 1;
    // A player who has not won a level after this many attempts is counted as stuck and moves on,
    // so one wall does not hide the rest of the curve.
    int32_t maxAttempts = 30;
    // Revives a player watches an advertisement for, per attempt.
    int32_t revivesPerAttempt = 1;
    // Boosters a player spends on one attempt at most (PlayerOptions::maxBoosters).
    int32_t boostersPerAttempt = 2;
};

// Seconds a player of the model takes for a pick and for a booster: the star clock reads them.
float SecondsPerPick(PlayerModel model);
inline constexpr float SecondsPerBooster = 4.0f;

// Stars for a won game with this timeline (PlayedDeal::timeline) on the star clock.
int32_t StarsForTimeline(const std::string& timeline, PlayerModel model);

// One player on one level.
struct LevelVisit {
    int32_t attempts = 0;
    bool won = false;
    int32_t stars = 0;
    int32_t boostersSpent = 0;
    int32_t adsWatched = 0;
    int32_t packsBought = 0;
    // The purse once the level is won (or given up).
    int32_t goldAfter = 0;
    BoosterTurns boostersAfter;
};

// Every player's visit to every level: visits[player][level], levels in the order given.
struct JourneyResult {
    std::vector<std::vector<LevelVisit>> visits;
    std::string fault;
};

JourneyResult RunJourney(const std::vector<Level>& levels, const JourneyOptions& options);

// Per level over all players.
struct LevelSummary {
    double medianAttempts = 0;
    double p90Attempts = 0;
    double meanBoostersSpent = 0;
    double medianGoldAfter = 0;
    double medianBoostersAfter = 0;
    double meanAds = 0;
    // Share of players who never won it within the attempts.
    double stuckShare = 0;
    // Share of players whose purse holds no booster the level allows after it.
    double emptyPurseShare = 0;
};
std::vector<LevelSummary> Summarise(const JourneyResult& result, const std::vector<Level>& levels);

// The longest run of levels in a row after which a player's purse held no booster, per player.
std::vector<int32_t> LongestEmptyPurseRuns(const JourneyResult& result);

// The difficulty curve the levels are tuned to, for the typical player: a rest level after each
// hard one in one attempt, other levels at most two median attempts, hard levels (every fifth)
// two to four, no level whose 90th percentile passes eight; the purse never empty for more than
// three levels in a row (90th percentile of players). Map 1 teaches the game: all its levels are
// ordinary. Returns one line per breach, naming the level.
std::vector<std::string> CurveBreaches(const std::vector<LevelSummary>& summary,
                                       const std::vector<Level>& levels,
                                       const std::vector<int32_t>& emptyRuns);

// Hard levels are every fifth of a map from map 2 on; the level after one is a rest.
bool IsHardLevel(int32_t mapID, int32_t levelID);
bool IsRestLevel(int32_t mapID, int32_t levelID);

const char* ModelName(PlayerModel model);
