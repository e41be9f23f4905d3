// Loading level after level keeps memory flat: nothing of a finished level (its tiles, pictures,
// pools, drawn frames) stays behind.
#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>
#include <string>

#include "app/GameApp.h"
#include "app/GameSceneBuilder.h"
#include "board_view/GameplayManager.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/World.h"
#include "platform/gfx/Texture.h"
#include "platform/io/Resources.h"
#include "progress/GameManager.h"
#include "progress/PlayerPrefsManager.h"
#include "support/TempFolder.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

// AddressSanitizer keeps freed memory in quarantine, resident but unused: there the test counts the
// heap that is still in use instead.
#if defined(__SANITIZE_ADDRESS__)
#define BRINDLEMOOR_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRINDLEMOOR_ASAN 1
#endif
#endif
#ifdef BRINDLEMOOR_ASAN
#include <cstddef>
// The sanitizer runtime's own count; its header is not installed with every compiler.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Resident memory of this process in megabytes, as the system counts it.
double ResidentMB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return -1;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Memory as it stands once the screen is still (what the window's loop frees then).
double SettledResidentMB() {
    Texture::ReleasePixels();
#ifdef BRINDLEMOOR_ASAN
    return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / (1024.0 * 1024.0);
#else
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    return ResidentMB();
#endif
}

}  // namespace

TEST(LevelLoadMemoryTest, AHundredLevelLoadsLeaveResidentMemoryFlat) {
    if (ResidentMB() < 0) GTEST_SKIP() << "no /proc/self/statm here";
    TempFolder data;
    World::Reset();
    // A small screen keeps the drawn frames cheap; the pictures are the shipped ones all the same.
    HeadlessBackend backend(270, 480);
    ASSERT_TRUE(backend.ok()) << backend.error();
    GameApp::Boot({data.Path(), std::nullopt, 1});
    SavedData& saved = PlayerPrefsManager::Instance()->SavedData();
    saved.SetHasCompletedTutorial1(true);
    saved.SetHasCompletedTutorial2(true);
    saved.SetHasCompletedTutorial3(true);
    saved.SetHasCompletedTutorial4(true);

    // Levels of the first map past the tutorials, round and round, each drawn as it slides in.
    auto loadLevel = [&](int i) {
        GameManager::Instance()->SetMapID(1);
        GameManager::Instance()->SetLevelID(5 + i % 20);
        World::Current().LoadSceneImmediate(GameSceneBuilder::SceneName);
        for (int f = 0; f < 6; ++f) {
            backend.RunFrame();
            backend.RenderIfChanged();
        }
        auto* gameplay = GameplayManager::Existing();
        ASSERT_TRUE(gameplay && gameplay->LoadError().empty()) << "level " << 5 + i % 20 << " did not load";
    };
    // The first round fills the caches that are meant to stay (fonts, pictures shown every level).
    for (int i = 0; i < 20; ++i) loadLevel(i);
    const double before = SettledResidentMB();
    for (int i = 20; i < 100; ++i) loadLevel(i);
    const double after = SettledResidentMB();

    // A level's worth of leaked tiles, views and pictures is several megabytes; allocator noise is
    // well under the tolerance.
    EXPECT_LT(after - before, 2.0) << "resident memory grew from " << before << " MB to " << after
                                   << " MB over 80 level loads";
    World::Reset();
    Resources::ClearMounts();
    PlayerPrefsManager::UseDataFolder(std::nullopt);
}
