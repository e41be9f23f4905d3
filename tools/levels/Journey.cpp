/*
 * Simulates players going through a list of levels in order and measures the results against a
 * difficulty curve. RunJourney gives each player one purse that lasts the whole journey, and each
 * attempt passes through the store, PlayDeal, the advertisement gift and, on a win, the gold and
 * chest rewards. It records one LevelVisit per player and level. Summarise and
 * LongestEmptyPurseRuns reduce those visits across players and along levels, and CurveBreaches
 * turns both results into text lines. The random draws share the global Random state, which is
 * seeded again for each attempt, so the order of draws is part of the result.
 */
#include "Journey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/rules/FlowRules.h"
#include "core/rules/RewardRules.h"
#include "core/rules/StarsTimeBarRules.h"
#include "core/rules/StoreRules.h"
#include "core/rules/WalletRules.h"
#include "platform/engine/Random.h"
#include "progress/SavedData.h"

namespace {
// The gift for an advertisement comes back after this much play.
constexpr float GiftEverySeconds = 600.0f;

// Folds player, level and attempt into the seed one after another, so the same four numbers give
// the same attempt. The arithmetic is unsigned because it is meant to wrap; the cast to int comes
// last.
int JourneySeed(uint32_t seed, int32_t player, std::size_t level, int32_t attempt) {
    uint32_t h = seed * 2654435761u;
    h ^= static_cast<uint32_t>(player) * 40503u + 0x9E3779B9u + (h << 6) + (h >> 2);
    h ^= static_cast<uint32_t>(level) * 2246822519u + 0x9E3779B9u + (h << 6) + (h >> 2);
    h ^= static_cast<uint32_t>(attempt) * 3266489917u + 0x9E3779B9u + (h << 6) + (h >> 2);
    return static_cast<int>(h);
}

// Returns a reference, so callers can assign through it. Kind 0 is rewind, 1 is hint and
// everything else is reload; VisitStore passes the Booster enum's value, so this order must match
// that enum.
int32_t& Turns(BoosterTurns& turns, int kind) {
    return kind == 0 ? turns.rewind : kind == 1 ? turns.hint : turns.reload;
}

// One player's holdings, carried from level to level. sinceGift counts seconds of play and keeps
// the remainder when a gift is paid out.
struct Purse {
    int32_t gold = 0;
    BoosterTurns boosters;
    int32_t chestStars = 0;
    float sinceGift = 0;
};

// Gold from a pack's range as the game draws it.
int32_t DrawGold(int32_t min, int32_t maxExclusive) {
    // An empty or single-value range returns min without using up a random number.
    return maxExclusive > min ? Random::Range(min, maxExclusive) : min;
}

// Draws the gold first, then one booster kind that gets the pack's turns. Swapping the two draws
// would change the outcome of a given seed.
void GrantPack(Purse& purse, const RewardPack& pack) {
    purse.gold = WalletRules::Grant(purse.gold, DrawGold(pack.minGold, pack.maxGold));
    const int kind = Random::Range(0, static_cast<int>(BoosterCount));
    Turns(purse.boosters, kind) =
        WalletRules::Grant(Turns(purse.boosters, kind), RewardRules::TurnsOf(pack, kind));
}

// A player out of a booster the level allows buys its pack of three, when the gold reaches.
int32_t VisitStore(Purse& purse, const UsableBoosters& usable) {
    const auto products = StoreRules::GoldProducts();
    int32_t bought = 0;
    for (Booster booster : BoosterRules::All) {
        // At most one pack of each kind is bought per visit. Gold spent on one kind is gone for
        // the next, so the order of BoosterRules::All decides which kind comes first when gold is
        // short.
        const int kind = static_cast<int>(booster);
        if (!usable.Usable(booster) || Turns(purse.boosters, kind) > 0) continue;
        const ProductInfo& product = products[BoosterRules::Row(booster).storePack].info;
        const StoreRules::GoldRange range = StoreRules::GoldRangeOf(product);
        const Holdings before{
            purse.gold, {{purse.boosters.rewind, purse.boosters.hint, purse.boosters.reload}}, false};
        // The price or amount is drawn before Buy decides, so a refused purchase still uses up a
        // random number when the range draws.
        const auto after = StoreRules::Buy(
            before, product, range.Draws() ? Random::Range(range.min, range.maxExclusive) : range.min);
        // A refusal leaves the purse as it was, and the loop goes on to the next kind.
        if (!after) continue;
        purse.gold = after->gold;
        purse.boosters = {after->turns[Booster::Rewind], after->turns[Booster::Hint],
                          after->turns[Booster::Reload]};
        ++bought;
    }
    return bought;
}

// Play time of one attempt, without the star clock's triple bonus. For the typical model "pcbr"
// gives 1.8 + 1.8 + 4 + 0 = 7.6 seconds.
float Seconds(const std::string& timeline, PlayerModel model) {
    float seconds = 0;
    for (char event : timeline)
        seconds += event == 'b' ? SecondsPerBooster : event == 'r' ? 0 : SecondsPerPick(model);
    return seconds;
}

double Quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Nearest rank: the smallest value with at least q of the values at or below it.
    const auto rank =
        static_cast<std::size_t>(std::max(1.0, std::ceil(q * static_cast<double>(values.size()))));
    // The rank counts from one, hence the minus one; the clamps keep it between 1 and the number
    // of values.
    return values[std::min(rank, values.size()) - 1];
}
}  // namespace

float SecondsPerPick(PlayerModel model) {
    switch (model) {
        case PlayerModel::Careless:
            return 1.2f;
        case PlayerModel::Typical:
            return 1.8f;
        case PlayerModel::Strong:
            return 2.5f;
    }
    return 1.8f;
}

int32_t StarsForTimeline(const std::string& timeline, PlayerModel model) {
    float gameTime = 0;
    for (char event : timeline) {
        if (event == 'r') continue;
        gameTime = StarsTimeBarRules::AdvanceGameTime(
            gameTime, event == 'b' ? SecondsPerBooster : SecondsPerPick(model), true, true);
        // The bonus for a triple applies after the time of the pick that made it, so swapping the
        // steps could change the stars.
        if (event == 'c') gameTime = StarsTimeBarRules::GameTimeAfterWinTilesCombo(gameTime);
    }
    // When the last event is a triple, gameTime comes straight from the bonus; this step of zero
    // seconds passes it through AdvanceGameTime before the bar is read.
    gameTime = StarsTimeBarRules::AdvanceGameTime(gameTime, 0, true, true);
    return StarsTimeBarRules::StarsForTimeBarValue(StarsTimeBarRules::TimeBarValue(gameTime));
}

// On a fault the result holds only the players who finished before it, so each row in visits
// covers every level.
JourneyResult RunJourney(const std::vector<Level>& levels, const JourneyOptions& options) {
    JourneyResult result;
    const auto saved = SavedData::Default();
    PlayerOptions play;
    play.model = options.model;
    play.revives = options.revivesPerAttempt;
    play.maxBoosters = options.boostersPerAttempt;
    for (int32_t player = 0; player < options.players; ++player) {
        Purse purse;
        purse.gold = saved->Gold();
        purse.boosters = {saved->RewindTurns(), saved->HintTurns(), saved->ReloadTurns()};
        std::vector<LevelVisit> visits;
        for (std::size_t index = 0; index < levels.size(); ++index) {
            const Level& level = levels[index];
            const UsableBoosters usable =
                BoosterRules::GetUsableBoosters(level.mapID, level.levelID, true, true, true);
            LevelVisit visit;
            while (!visit.won && visit.attempts < options.maxAttempts) {
                ++visit.attempts;
                // Seeding comes before the store visit, so purchases, reloads and rewards of this
                // attempt all follow from this seed and the purse brought into it.
                Random::InitState(JourneySeed(options.seed, player, index, visit.attempts));
                visit.packsBought += VisitStore(purse, usable);
                auto tiles = level.GetTiles(TutorialType::None);
                if (!tiles) {
                    result.fault = "map " + std::to_string(level.mapID) + " level " +
                                   std::to_string(level.levelID) + ": " + tiles.ErrorMessage();
                    return result;
                }
                std::vector<TileType> dealt;
                for (const auto& tile : tiles.Value()) dealt.push_back(tile->TileType());
                // Boosters the level does not allow are shown to the player as zero but stay in
                // the purse for later levels.
                const BoosterTurns inHand{usable.Usable(Booster::Rewind) ? purse.boosters.rewind : 0,
                                          usable.Usable(Booster::Hint) ? purse.boosters.hint : 0,
                                          usable.Usable(Booster::Reload) ? purse.boosters.reload : 0};
                const PlayedDeal played = PlayDeal(level, std::move(dealt), inHand, play);
                if (!played.fault.empty()) {
                    result.fault = "map " + std::to_string(level.mapID) + " level " +
                                   std::to_string(level.levelID) + ": " + played.fault;
                    return result;
                }
                purse.boosters.rewind -= played.used.rewind;
                purse.boosters.hint -= played.used.hint;
                purse.boosters.reload -= played.used.reload;
                visit.boostersSpent += played.used.Total();
                visit.adsWatched += played.revives;
                purse.sinceGift += Seconds(played.timeline, options.model);
                // At most one gift is paid per attempt, and the surplus carries over: 650 seconds
                // pays one and leaves 50.
                if (purse.sinceGift >= GiftEverySeconds) {
                    purse.sinceGift -= GiftEverySeconds;
                    ++visit.adsWatched;
                    GrantPack(purse, RewardRules::WatchAdsGiftReward);
                }
                // A lost attempt ends here, after its boosters, advertisements and play time have
                // been counted.
                if (!played.won) continue;
                visit.won = true;
                visit.stars = StarsForTimeline(played.timeline, options.model);
                const RewardRules::GoldRange gold = RewardRules::VictoryGold(visit.stars);
                // DrawGold excludes its upper end, so one is added to let maxInclusive be drawn.
                purse.gold = WalletRules::Grant(purse.gold, DrawGold(gold.min, gold.maxInclusive + 1));
                purse.chestStars += visit.stars;
                const int32_t threshold = RewardRules::ReachFreeChestStarsThreshold;
                if (RewardRules::ChestProgressFor(purse.chestStars, threshold).opens) {
                    GrantPack(purse, RewardRules::GiftChestReward);
                    purse.chestStars = RewardRules::StarsAfterChest(purse.chestStars, threshold);
                }
            }
            visit.goldAfter = purse.gold;
            visit.boostersAfter = purse.boosters;
            visits.push_back(visit);
        }
        result.visits.push_back(std::move(visits));
    }
    return result;
}

// Needs the same levels the journey ran on, since each player's row is indexed by level position.
std::vector<LevelSummary> Summarise(const JourneyResult& result, const std::vector<Level>& levels) {
    std::vector<LevelSummary> summary(levels.size());
    for (std::size_t l = 0; l < levels.size(); ++l) {
        std::vector<double> attempts, gold, held;
        double spent = 0, ads = 0, stuck = 0, empty = 0;
        for (const auto& player : result.visits) {
            const LevelVisit& v = player[l];
            attempts.push_back(v.attempts);
            gold.push_back(v.goldAfter);
            held.push_back(v.boostersAfter.Total());
            spent += v.boostersSpent;
            ads += v.adsWatched;
            stuck += !v.won;
            empty += v.boostersAfter.Total() == 0;
        }
        // At least one, so a result without players gives zeros instead of a division by zero.
        const double n = std::max<double>(1, static_cast<double>(result.visits.size()));
        LevelSummary& s = summary[l];
        s.medianAttempts = Quantile(attempts, 0.5);
        s.p90Attempts = Quantile(attempts, 0.9);
        s.meanBoostersSpent = spent / n;
        s.medianGoldAfter = Quantile(gold, 0.5);
        s.medianBoostersAfter = Quantile(held, 0.5);
        s.meanAds = ads / n;
        s.stuckShare = stuck / n;
        s.emptyPurseShare = empty / n;
    }
    return summary;
}

std::vector<int32_t> LongestEmptyPurseRuns(const JourneyResult& result) {
    std::vector<int32_t> runs;
    for (const auto& player : result.visits) {
        int32_t run = 0, longest = 0;
        for (const LevelVisit& v : player) {
            // A level that leaves any booster in the purse resets the run: empty, empty, held,
            // empty gives a longest run of 2.
            run = v.boostersAfter.Total() == 0 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        runs.push_back(longest);
    }
    return runs;
}

bool IsHardLevel(int32_t mapID, int32_t levelID) {
    return mapID > 1 && levelID % 5 == 0;
}

// Levels 6 and 11 are rests. Level 1 also leaves remainder 1 but follows no hard level in its map,
// so it is excluded.
bool IsRestLevel(int32_t mapID, int32_t levelID) {
    return mapID > 1 && levelID > 1 && levelID % 5 == 1;
}

std::vector<std::string> CurveBreaches(const std::vector<LevelSummary>& summary,
                                       const std::vector<Level>& levels,
                                       const std::vector<int32_t>& emptyRuns) {
    std::vector<std::string> breaches;
    char text[160];
    for (std::size_t l = 0; l < levels.size() && l < summary.size(); ++l) {
        const Level& level = levels[l];
        const LevelSummary& s = summary[l];
        const std::string name = std::to_string(level.mapID) + "-" + std::to_string(level.levelID);
        // The chain gives at most one line per level about the median. A hard level with median 3
        // passes this test and reaches the last branch, which therefore has to exclude hard levels
        // again. The percentile check below is separate and can add a second line.
        if (IsHardLevel(level.mapID, level.levelID) && (s.medianAttempts < 2 || s.medianAttempts > 4)) {
            std::snprintf(text, sizeof text, "%s: a hard level takes %.0f median attempts, not 2 to 4",
                          name.c_str(), s.medianAttempts);
            breaches.emplace_back(text);
        } else if (IsRestLevel(level.mapID, level.levelID) && s.medianAttempts > 1) {
            std::snprintf(text, sizeof text, "%s: a rest level takes %.0f median attempts, not 1",
                          name.c_str(), s.medianAttempts);
            breaches.emplace_back(text);
        } else if (!IsHardLevel(level.mapID, level.levelID) && s.medianAttempts > 2) {
            std::snprintf(text, sizeof text, "%s: takes %.0f median attempts, more than 2", name.c_str(),
                          s.medianAttempts);
            breaches.emplace_back(text);
        }
        if (s.p90Attempts > 8) {
            std::snprintf(text, sizeof text, "%s: 90th percentile of %.0f attempts, more than 8",
                          name.c_str(), s.p90Attempts);
            breaches.emplace_back(text);
        }
    }
    std::vector<double> runs(emptyRuns.begin(), emptyRuns.end());
    // With 20 players this is the 18th smallest run, so two players may have longer ones without a
    // breach.
    const double p90Run = Quantile(runs, 0.9);
    if (p90Run > 3) {
        std::snprintf(text, sizeof text,
                      "the purse stays empty for %.0f levels in a row (90th percentile), more than 3",
                      p90Run);
        breaches.emplace_back(text);
    }
    return breaches;
}

const char* ModelName(PlayerModel model) {
    switch (model) {
        case PlayerModel::Careless:
            return "careless";
        case PlayerModel::Typical:
            return "typical";
        case PlayerModel::Strong:
            return "strong";
    }
    return "typical";
}
