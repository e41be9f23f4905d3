// brindlemoor-levels: checks level files against the rules the game relies on, and measures how
// hard they are.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "Journey.h"
#include "LevelsCheck.h"
#include "LevelsRate.h"
#include "LevelsSolve.h"
#include "core/rules/DealSolver.h"
#include "platform/device/AppInfo.h"

namespace fs = std::filesystem;

namespace {
// Printed to standard output for --help and to standard error by UsageError. The defaults and
// limits in it are plain text, so a change to one of them in the code has to be repeated here by
// hand.
constexpr std::string_view Usage =
    "usage: brindlemoor-levels check [--verbose] PATH...\n"
    "       brindlemoor-levels rate [--deals N] [--seed S] PATH...\n"
    "                               [--model M] [--boosters K] [--revives R]\n"
    "       brindlemoor-levels solve [--deals N] [--seed S] [--budget P] PATH...\n"
    "       brindlemoor-levels journey [--players N] [--seed S] [--model M] [--attempts A] [--check] "
    "PATH...\n"
    "\n"
    "check:\n"
    "Checks level files (named Map-M_Level-L, with or without .json) and folders of them:\n"
    "that each file reads, that numberOfTiles equals the number of slots and is a multiple of 3,\n"
    "numberOfItemTypes is 1 to 20, every layer lies within numberOfLayers, slots stay within\n"
    "9 columns and 11 rows, the ids inside match the name, and tutorial 1 (map 1, level 1) has\n"
    "at least three slots in the lowest row of its top layer. No level is larger than the grid\n"
    "allows: at most 99 layers (the 9 x 11 grid's cells), at most 99 slots per layer, and a file\n"
    "of at most 1 MiB; a file beyond these gets one line saying so.\n"
    "\n"
    "Prints one line per fault; --verbose also prints a line for every good file.\n"
    "Exit status: 0 all good, 1 some file is faulty, 2 usage error.\n"
    "\n"
    "rate:\n"
    "Plays each level N times (default 100) with a strong automatic player, each time on a new\n"
    "deal of the game's own deal, once without boosters and once with the boosters a new player\n"
    "starts with (six of each, where the level allows them), and prints one line per level with\n"
    "both win rates and the boosters used a deal. The deals follow from the seed S (default 1),\n"
    "so the same arguments print the same rates. Files that fail the check are not rated.\n"
    "--model picks the player: strong (the default, as above), typical or careless (as journey\n"
    "plays them); --boosters caps the boosters it spends on one deal; --revives lets it revive a\n"
    "lost deal R times (default 0).\n"
    "Exit status: 0 every file rated, 1 some file could not be rated, 2 usage error.\n"
    "\n"
    "solve:\n"
    "Deals each level N times (default 100) from the seed S (default 1), as rate does, and asks a\n"
    "solver that sees every tile whether the deal can be won without boosters. It searches at most\n"
    "P positions a deal (default the game's own budget, 20000). Prints one line per level: the\n"
    "share of first draws that are winnable, proved lost and unsettled within the budget; the share\n"
    "of the deals the game actually hands out (it draws again when a draw is not proved winnable)\n"
    "that are winnable; and the time of the solver and of the game's whole deal.\n"
    "Exit status: 0 every file solved, 1 some file could not be solved, 2 usage error.\n"
    "\n"
    "journey:\n"
    "Plays N new players (default 20) through all the levels given, in map and level order, with\n"
    "one purse each: the starting boosters and gold of a new record, gold by stars for each win,\n"
    "the gift chest, the advertisement gift every ten minutes of play, the store (a player out of a\n"
    "booster buys its pack when the gold reaches), a revive for an advertisement and a retry after\n"
    "each loss, up to A attempts a level (default 30). M is careless, typical, strong or all\n"
    "(default all). Prints per model one line per level: median and 90th-percentile attempts,\n"
    "boosters spent, gold and boosters held after, advertisements watched; then the longest run of\n"
    "levels with an empty purse and, for the typical player, every breach of the difficulty curve.\n"
    "The players follow from the seed S (default 1), so the same arguments print the same journey.\n"
    "With --check and no --players, the typical player's curve is judged over 200 players: twenty\n"
    "cannot tell a hard level's median of 2 from 1.\n"
    "Exit status: 0 done (with --check: and the typical player's curve holds), 1 a file could not be\n"
    "played or (with --check) the curve breaks, 2 usage error.\n";

// This and the other Max limits are upper ends for ParseCount. All of them fit in int32_t, so the
// casts of parsed counts further down lose nothing.
constexpr int32_t MaxDeals = 1000000;
// The solver remembers one entry a position: this keeps its memory to a few hundred MiB.
constexpr int32_t MaxBudget = 20000000;
constexpr int32_t MaxPlayers = 100000;
// Typical players the curve is judged over by --check when --players is not given.
constexpr int64_t CurvePlayers = 200;
// Also the upper end for --boosters and --revives of the rate command, not just for --attempts.
constexpr int32_t MaxAttempts = 1000;

// Returns the exit status besides printing, so that a caller can leave with "return
// UsageError(...)". Writing to standard error keeps the message out of results piped from standard
// output.
int UsageError(const std::string& message) {
    std::cerr << "brindlemoor-levels: " << message << "\n\n" << Usage;
    return 2;
}

// Returns whether the file is faulty.
bool Report(const fs::path& path, bool verbose) {
    const auto report = CheckLevelFile(path);
    for (const auto& fault : report.faults) std::cout << report.path << ": " << fault << '\n';
    if (report.faults.empty() && verbose) std::cout << report.path << ": ok\n";
    return !report.faults.empty();
}

// A whole number in [low, high], all of text.
bool ParseCount(std::string_view text, int64_t low, int64_t high, int64_t& value) {
    const char* end = text.data() + text.size();
    // from_chars skips no blanks and takes no plus sign. It stops at the first character that does
    // not fit, so "12x" leaves ptr short of end; an empty text or a number too large for int64_t
    // sets ec.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // A number out of range has already been stored in value by now: "500" with a high of 100
    // leaves 500 there. Callers must therefore not use value after false; those here give up with
    // a usage error.
    return ec == std::errc() && ptr == end && value >= low && value <= high;
}

// Hands every level file named by the arguments to each, in argument order; a folder gives its
// files in map and level order, after its own faults and before the files it skipped. Returns
// whether some folder was faulty.
template <class Each>
bool ForEachLevelFile(const std::vector<fs::path>& paths, bool verbose, Each each) {
    bool faulty = false;
    for (const auto& path : paths) {
        std::error_code ec;
        // With the error_code form, a path that cannot be examined counts as no folder and goes to
        // each, whose own check then says what is wrong with it.
        if (!fs::is_directory(path, ec)) {
            each(path);
            continue;
        }
        const auto folder = ListLevelFolder(path);
        for (const auto& fault : folder.faults) std::cout << fault << '\n';
        // Covers the folder's own faults only. What each finds in the files is not returned, so
        // callers keep a flag of their own for that.
        faulty |= !folder.faults.empty();
        // The files are handed on even when the folder is faulty, so a gap in the levels does not
        // hide faults inside the files.
        for (const auto& file : folder.levelFiles) each(file);
        if (verbose)
            for (const auto& skipped : folder.skipped)
                std::cout << skipped.string() << ": skipped, not a level file\n";
    }
    return faulty;
}
std::string Fixed(double value, int decimals) {
    char text[32];
    // The star takes the number of decimals from the argument: Fixed(2.71828, 2) gives "2.72", and
    // with 0 decimals it gives "3".
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Runs the journey command in three stages: it reads the options, loads every level, then plays
// and prints one model after the other. No model starts before all levels are loaded, since each
// plays the whole series, so a single faulty file stops the journey. args[0] is the command word
// itself, which is why parsing starts at 1. The result is the exit status of the program.
int Journey(const std::vector<std::string_view>& args) {
    // ParseCount writes int64_t, and a seed may go up to 4294967295, which int32_t could not hold.
    int64_t players = 20, seed = 1, attempts = 30;
    std::vector<PlayerModel> models{PlayerModel::Careless, PlayerModel::Typical, PlayerModel::Strong};
    bool check = false, optionsEnded = false, playersGiven = false;
    std::vector<fs::path> paths;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // After "--" nothing is taken for an option, so a file named "--check" can still be given.
        // A second "--" is itself a path.
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
            std::cout << Usage;
            return 0;
        } else if (!optionsEnded && arg == "--check") {
            check = true;
        } else if (!optionsEnded && arg == "--model") {
            if (i + 1 >= args.size()) return UsageError("--model needs careless, typical, strong or all");
            const std::string_view value = args[++i];
            if (value == "all") {
                models = {PlayerModel::Careless, PlayerModel::Typical, PlayerModel::Strong};
            } else {
                // Emptied so that the named model replaces the ones set before; if the list is
                // still empty after the loop, no name matched. The last --model given wins.
                models.clear();
                for (PlayerModel m : {PlayerModel::Careless, PlayerModel::Typical, PlayerModel::Strong})
                    if (value == ModelName(m)) models.push_back(m);
                if (models.empty())
                    return UsageError("--model needs careless, typical, strong or all, not '" +
                                      std::string(value) + "'");
            }
        } else if (!optionsEnded && (arg == "--players" || arg == "--seed" || arg == "--attempts")) {
            if (i + 1 >= args.size()) return UsageError(std::string(arg) + " needs a number");
            const std::string_view value = args[++i];
            int64_t& into = arg == "--players" ? players : arg == "--seed" ? seed : attempts;
            // Kept apart from the number, because "--players 20" typed out must hold against the
            // larger count of --check, although it equals the default.
            playersGiven |= arg == "--players";
            // The three options share this branch and differ in target and range: a seed may be 0
            // and fill 32 bits, while players and attempts start at 1.
            const int64_t high = arg == "--seed" ? UINT32_MAX : arg == "--players" ? MaxPlayers : MaxAttempts;
            if (!ParseCount(value, arg == "--seed" ? 0 : 1, high, into))
                return UsageError(std::string(arg) + " needs a whole number from " +
                                  (arg == "--seed" ? "0" : "1") + " to " + std::to_string(high) + ", not '" +
                                  std::string(value) + "'");
        } else if (!optionsEnded && arg.size() > 1 && arg.front() == '-') {
            // A mistyped option is refused here instead of being taken for a file. A lone "-"
            // fails the length test and becomes a path.
            return UsageError("unknown option '" + std::string(arg) + "' for journey");
        } else {
            paths.emplace_back(arg);
        }
    }
    if (paths.empty()) return UsageError("journey needs at least one file or folder");
    // All paths are tested before the first is used, so a mistyped one ends with status 2 before
    // any level is read.
    for (const auto& path : paths) {
        std::error_code ec;
        if (!fs::exists(path, ec)) return UsageError("no such file or folder: " + path.string());
    }

    bool faulty = false;
    std::vector<Level> levels;
    // The lambda sets faulty while this call runs. Since C++17 the right side of |= is evaluated
    // before the left side is read, so what the lambda stored is not lost.
    faulty |= ForEachLevelFile(paths, false, [&](const fs::path& file) {
        const LevelFileReport report = CheckLevelFile(file);
        for (const auto& fault : report.faults)
            std::cout << report.path << ": cannot play: " << fault << '\n';
        if (!report.faults.empty()) {
            faulty = true;
            return;
        }
        auto level = ReadLevelFile(file);
        if (!level) {
            std::cout << file.string() << ": cannot play: " << level.ErrorMessage() << '\n';
            faulty = true;
            return;
        }
        // Appended in the order the files arrive; the index l below later ties each level to its
        // summary.
        levels.push_back(std::move(level).Value());
    });
    // Tested only after all files are through, so one run lists every fault. Folder faults count
    // as well: a gap in the levels stops the journey even when each file is good.
    if (faulty) {
        std::cout << "journey: not played, some level files are faulty\n";
        return 1;
    }

    bool breaks = false;
    for (PlayerModel model : models) {
        JourneyOptions options;
        options.model = model;
        // A hard level is tuned to be won about two attempts in five: twenty players cannot tell
        // its median from 1, so the check judges the curve over as many players as the page does.
        const int64_t played =
            check && !playersGiven && model == PlayerModel::Typical ? CurvePlayers : players;
        options.players = static_cast<int32_t>(played);
        options.seed = static_cast<uint32_t>(seed);
        options.maxAttempts = static_cast<int32_t>(attempts);
        const JourneyResult result = RunJourney(levels, options);
        // Ends the whole command: the models still to come are not played, while the lines of
        // earlier ones are already out.
        if (!result.fault.empty()) {
            std::cout << ModelName(model) << ": cannot play: " << result.fault << std::endl;
            return 1;
        }
        const auto summary = Summarise(result, levels);
        // summary and levels are read with the same index, so Summarise must give one entry per
        // level, in the same order.
        for (std::size_t l = 0; l < levels.size(); ++l) {
            const LevelSummary& s = summary[l];
            // The two shares are fractions, hence the factor 100: a stuckShare of 0.25 prints as
            // "25% stuck".
            std::cout << ModelName(model) << " " << levels[l].mapID << "-" << levels[l].levelID
                      << ": attempts " << Fixed(s.medianAttempts, 0) << " median, " << Fixed(s.p90Attempts, 0)
                      << " p90; " << Fixed(s.meanBoostersSpent, 2) << " boosters spent; "
                      << Fixed(s.medianGoldAfter, 0) << " gold, " << Fixed(s.medianBoostersAfter, 0)
                      << " boosters after; " << Fixed(s.meanAds, 2) << " ads; "
                      << Fixed(100 * s.stuckShare, 0) << "% stuck; " << Fixed(100 * s.emptyPurseShare, 0)
                      << "% empty purse\n";
        }
        const auto runs = LongestEmptyPurseRuns(result);
        // For an empty range max_element returns the end iterator, which must not be dereferenced,
        // so no runs give 0.
        const int32_t longest = runs.empty() ? 0 : *std::max_element(runs.begin(), runs.end());
        std::cout << ModelName(model) << ": " << played
                  << " players; longest run of levels with an empty purse " << longest << "\n";
        // The other models only print their figures and cannot break the curve. Breaches are
        // printed without --check too, but then leave the exit status at 0.
        if (model == PlayerModel::Typical) {
            const auto breaches = CurveBreaches(summary, levels, runs);
            for (const auto& breach : breaches) std::cout << "typical: curve broken at " << breach << '\n';
            std::cout << "typical: " << breaches.size() << (breaches.size() == 1 ? " breach" : " breaches")
                      << " of the difficulty curve\n";
            breaks |= !breaches.empty();
        }
        // The lines above end in a plain newline, so this flush is what brings out a model's
        // results before the next one is played.
        std::cout.flush();
    }
    return check && breaks ? 1 : 0;
}
}  // namespace

// Picks the command and returns its exit status. Journey reads its own options; check, rate and
// solve share the parser below, where the flags rate and solve decide which options are accepted,
// and all three then walk the files through ForEachLevelFile.
int main(int argc, char** argv) {
    // The views point into argv, which lasts as long as the program, so nothing is copied. The
    // program name is left out, which makes args[0] the command.
    std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.empty()) return UsageError("no command given");
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        std::cout << Usage;
        return 0;
    }
    if (args[0] == "--version") {
        std::cout << AppInfo::VersionLine("brindlemoor-levels");
        return 0;
    }
    const std::string_view command = args[0];
    if (command == "journey") return Journey(args);
    if (command != "check" && command != "rate" && command != "solve")
        return UsageError("unknown command '" + std::string(command) + "'");
    const bool solve = command == "solve";
    // True for solve as well: it marks the commands that deal from a seed. What belongs to rate
    // alone is tested as rate && !solve.
    const bool rate = command == "rate" || solve;

    bool verbose = false;
    int64_t deals = 100;
    int64_t seed = 1;
    // Taken from the solver's constant instead of a number written out again, so the default
    // follows a change there.
    int64_t budget = DealSolver::DealBudget;
    PlayerOptions player;
    bool optionsEnded = false;
    std::vector<fs::path> paths;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && !rate && (arg == "--verbose" || arg == "-v")) {
            verbose = true;
        } else if (!optionsEnded && (arg == "--help" || arg == "-h")) {
            std::cout << Usage;
            return 0;
        } else if (!optionsEnded && rate && (arg == "--deals" || arg == "--seed")) {
            if (i + 1 >= args.size()) return UsageError(std::string(arg) + " needs a number");
            const std::string_view value = args[++i];
            // For --seed the && stops before ParseCount, so the seed's value is never written into
            // deals.
            if (arg == "--deals" && !ParseCount(value, 1, MaxDeals, deals))
                return UsageError("--deals needs a whole number from 1 to " + std::to_string(MaxDeals) +
                                  ", not '" + std::string(value) + "'");
            if (arg == "--seed" && !ParseCount(value, 0, UINT32_MAX, seed))
                return UsageError("--seed needs a whole number from 0 to " + std::to_string(UINT32_MAX) +
                                  ", not '" + std::string(value) + "'");
        } else if (!optionsEnded && rate && !solve && arg == "--model") {
            if (i + 1 >= args.size()) return UsageError("--model needs careless, typical or strong");
            const std::string_view value = args[++i];
            // A name that matches nothing leaves player.model as it was, so the model alone could
            // not show the mistake.
            bool known = false;
            for (PlayerModel m : {PlayerModel::Careless, PlayerModel::Typical, PlayerModel::Strong})
                if (value == ModelName(m)) {
                    player.model = m;
                    known = true;
                }
            if (!known)
                return UsageError("--model needs careless, typical or strong, not '" + std::string(value) +
                                  "'");
        } else if (!optionsEnded && rate && !solve && (arg == "--boosters" || arg == "--revives")) {
            if (i + 1 >= args.size()) return UsageError(std::string(arg) + " needs a number");
            const std::string_view value = args[++i];
            // ParseCount needs an int64_t, so the number passes through count before it is cast
            // for the field. Unlike --deals and --budget, these two accept 0.
            int64_t count = 0;
            if (!ParseCount(value, 0, MaxAttempts, count))
                return UsageError(std::string(arg) + " needs a whole number from 0 to " +
                                  std::to_string(MaxAttempts) + ", not '" + std::string(value) + "'");
            (arg == "--boosters" ? player.maxBoosters : player.revives) = static_cast<int32_t>(count);
        } else if (!optionsEnded && solve && arg == "--budget") {
            if (i + 1 >= args.size()) return UsageError("--budget needs a number");
            const std::string_view value = args[++i];
            if (!ParseCount(value, 1, MaxBudget, budget))
                return UsageError("--budget needs a whole number from 1 to " + std::to_string(MaxBudget) +
                                  ", not '" + std::string(value) + "'");
        } else if (!optionsEnded && arg.size() > 1 && arg.front() == '-') {
            // Options of another command end up here too, such as --verbose with rate, --budget
            // with rate or --model with solve.
            return UsageError("unknown option '" + std::string(arg) + "' for " + std::string(command));
        } else {
            paths.emplace_back(arg);
        }
    }
    // Without this test a command given no path would do nothing and exit with 0, as if all were
    // good.
    if (paths.empty()) return UsageError(std::string(command) + " needs at least one file or folder");
    for (const auto& path : paths) {
        std::error_code ec;
        // With the error_code form, a path that cannot be looked up gives false instead of an
        // exception and becomes a usage error as well.
        if (!fs::exists(path, ec)) return UsageError("no such file or folder: " + path.string());
    }

    bool faulty = false;
    // The folder result is merged after the walk; until then faulty holds only what the lambda
    // found in the files.
    const bool faultyFolder = ForEachLevelFile(paths, verbose, [&](const fs::path& file) {
        if (!rate) {
            faulty |= Report(file, verbose);
            return;
        }
        // Both calls below set ok themselves, and their line is printed whether or not the file
        // could be handled.
        bool ok = false;
        // Line by line: rating a folder takes a while.
        if (solve)
            std::cout << SolveLevelFile(file, static_cast<int32_t>(deals), static_cast<uint32_t>(seed),
                                        static_cast<int32_t>(budget), ok)
                      << std::endl;
        else
            std::cout << RateLevelFile(file, static_cast<int32_t>(deals), static_cast<uint32_t>(seed), ok,
                                       player)
                      << std::endl;
        // A bad file marks the run without stopping it, so the files after it still get their
        // lines.
        faulty |= !ok;
    });
    // A faulty folder is enough for status 1, even when every file in it passed.
    faulty |= faultyFolder;
    std::cout.flush();
    return faulty ? 1 : 0;
}
