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
    int seed = 1;
};

// Seeds the random source, makes the long-lived services (the saved record first, since the game
// manager's set-up reads it; the ad controller over our house-ad network) and registers the scenes.
void Boot(const Options& options);
void RegisterScenes();

}  // namespace GameApp
