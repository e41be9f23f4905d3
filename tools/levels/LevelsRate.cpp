/*
 * Plays a level many times with the automatic player and turns the wins into a one-line rating.
 * RateLevelFile lets only files without faults through, RateLevel plays each deal twice, and
 * RateLevelFile formats the totals. The global random source is seeded anew before each deal, so a
 * deal depends on the seed and its number, not on what was played before. A failure travels as
 * text in LevelRating::fault and ends the rating.
 */
#include "LevelsRate.h"

#include <cstdio>

#include "LevelsCheck.h"
#include "core/LevelFile.h"
#include "core/rules/FlowRules.h"
#include "platform/engine/Random.h"
#include "progress/SavedData.h"

namespace {
std::string Count(int32_t count, const std::string& what) {
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

// A whole of 0 gives 0.0% instead of a division by zero; 1 of 3 gives 33.3%.
std::string Percent(int32_t part, int32_t whole) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", whole > 0 ? 100.0 * part / whole : 0.0);
    return text;
}
}  // namespace

// The arithmetic is unsigned so that it wraps instead of overflowing. With seed 0, deal 1 gets
// 40503.
int DealSeed(uint32_t seed, int32_t deal) {
    // Spread neighbouring seeds apart so that seed s + 1 does not replay the deals of seed s.
    return static_cast<int>(seed * 2654435761u ^ static_cast<uint32_t>(deal) * 40503u);
}

BoosterTurns StartingBoosters(const Level& level) {
    const auto saved = SavedData::Default();
    const UsableBoosters usable =
        BoosterRules::GetUsableBoosters(level.mapID, level.levelID, true, true, true);
    // Filled by position, so the order rewind, hint, reload must match BoosterTurns. A booster the
    // level does not allow counts 0.
    return {usable.Usable(Booster::Rewind) ? saved->RewindTurns() : 0,
            usable.Usable(Booster::Hint) ? saved->HintTurns() : 0,
            usable.Usable(Booster::Reload) ? saved->ReloadTurns() : 0};
}

LevelRating RateLevel(const Level& level, int32_t deals, uint32_t seed, const PlayerOptions& options) {
    LevelRating rating;
    const BoosterTurns boosters = StartingBoosters(level);
    for (int32_t d = 0; d < deals; ++d) {
        // Seeding inside this loop, not once per deal, keeps the passes comparable, whatever
        // random numbers the first one used up.
        for (const bool withBoosters : {false, true}) {
            // The same deal both times; a reload then draws on from the same point.
            Random::InitState(DealSeed(seed, d));
            auto tiles = level.GetTiles(TutorialType::None);
            if (!tiles) {
                rating.fault = tiles.ErrorMessage();
                return rating;
            }
            std::vector<TileType> dealt;
            for (const auto& tile : tiles.Value()) dealt.push_back(tile->TileType());
            const PlayedDeal played =
                PlayDeal(level, std::move(dealt), withBoosters ? boosters : BoosterTurns{}, options);
            if (!played.fault.empty()) {
                rating.fault = "deal " + std::to_string(d) + ": " + played.fault;
                return rating;
            }
            if (withBoosters) {
                rating.winsWithBoosters += played.won;
                rating.boostersUsed.rewind += played.used.rewind;
                rating.boostersUsed.hint += played.used.hint;
                rating.boostersUsed.reload += played.used.reload;
            } else {
                rating.winsWithoutBoosters += played.won;
            }
        }
        // Raised once for both passes, so each win count is a share of the same whole.
        ++rating.deals;
    }
    return rating;
}

std::string RateLevelFile(const std::filesystem::path& path, int32_t deals, uint32_t seed, bool& ok,
                          const PlayerOptions& options) {
    ok = false;
    const std::string name = path.string();
    const LevelFileReport report = CheckLevelFile(path);
    if (!report.faults.empty()) {
        std::string line = name + ": cannot rate: " + report.faults.front();
        if (report.faults.size() > 1)
            line +=
                " (and " + std::to_string(report.faults.size() - 1) + " more; see brindlemoor-levels check)";
        return line;
    }
    // The report holds no level, so the file is read again; it may have changed since the check,
    // hence the second test.
    const auto level = ReadLevelFile(path);
    if (!level) return name + ": cannot rate: " + level.ErrorMessage();
    const Level& read = level.Value();
    const LevelRating rating = RateLevel(read, deals, seed, options);
    if (!rating.fault.empty()) return name + ": cannot rate: " + rating.fault;
    ok = true;
    char used[32];
    // Needs at least one deal, which the command line ensures; a run without fault has counted
    // them all. 150 boosters over 100 deals print as 1.50.
    std::snprintf(used, sizeof used, "%.2f", static_cast<double>(rating.boostersUsed.Total()) / rating.deals);
    return name + ": " + Count(read.numberOfTiles, "tile") + ", " + Count(read.numberOfLayers, "layer") +
           ", " + Count(read.numberOfItemTypes, "type") + "; wins " +
           Percent(rating.winsWithoutBoosters, rating.deals) + " without boosters, " +
           Percent(rating.winsWithBoosters, rating.deals) + " with boosters (" + used + " boosters a deal; " +
           Count(rating.deals, "deal") + ")";
}
