#pragma once
#include <filesystem>
#include <optional>

// Starting the game the same way in the window, the simulator and the tests.
namespace GameApp {

struct Options {
    // Preferences folder; none: the player's data folder.
    std::optional<std::filesystem::path> dataFolder;
    // Level files instead of the shipped ones.
    std::optional<std::filesystem::path> levelsFolder;
    // Seeds every random draw, so one seed replays one session; none: the system's entropy, so each
    // launch deals afresh.
    std::optional<int> seed;
};

// Seeds the random source (from the options' seed, else from the system's entropy), makes the long-lived
// services (the saved record first, since the game manager's set-up reads it; the ad controller over our
// house-ad network) and registers the scenes.
void Boot(const Options& options);
void RegisterScenes();

}  // namespace GameApp
