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
// A phone's back key or the browser's back gesture: closes the topmost pop-up when it has a close
// control the player could press, or in a level with none open opens the pause menu as its button
// would (while that button can be pressed). False when there was nothing to do.
bool Back();

}  // namespace GameApp
