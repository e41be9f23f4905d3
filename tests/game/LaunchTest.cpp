// What a launch of the game starts from.
#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/io/Resources.h"
#include "progress/PlayerPrefsManager.h"
#include "support/TempFolder.h"

namespace {

// The first draws of the global generator right after a launch.
std::vector<int> DrawsAfterLaunch(const GameApp::Options& options) {
    // The world is reset before the boot as well as after it, so that two calls within one test
    // each start from an empty world and only the options decide what the generator gives.
    World::Reset();
    GameApp::Boot(options);
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(Random::Range(0, 1 << 30));
    World::Reset();
    Resources::ClearMounts();
    PlayerPrefsManager::UseDataFolder(std::nullopt);
    return draws;
}

}  // namespace

// Eight draws out of 2^30 values each cannot plausibly agree by chance, so equal lists mean equal
// generator states.
TEST(LaunchTest, EveryLaunchDealsAfreshAndASeedReplaysExactly) {
    TempFolder data;
    GameApp::Options launch;
    launch.dataFolder = data.Path();
    EXPECT_NE(DrawsAfterLaunch(launch), DrawsAfterLaunch(launch)) << "a relaunch repeated the deal";

    GameApp::Options seeded = launch;
    seeded.seed = 7;
    EXPECT_EQ(DrawsAfterLaunch(seeded), DrawsAfterLaunch(seeded));
    // Without this pair, a boot that gave every seeded launch the same fixed sequence would still
    // pass.
    GameApp::Options other = launch;
    other.seed = 8;
    EXPECT_NE(DrawsAfterLaunch(seeded), DrawsAfterLaunch(other));
}
