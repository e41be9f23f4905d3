#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/device/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "platform/engine/World.h"
#include "support/TempFolder.h"

namespace {
// SDL's dummy video driver gives a real window and renderer without a display.
struct DummyVideo {
    DummyVideo(const char* driver = "dummy") {
        const char* old = std::getenv("SDL_VIDEODRIVER");
        if (old) saved = old;
        ::setenv("SDL_VIDEODRIVER", driver, 1);
    }
    ~DummyVideo() {
        if (saved.empty())
            ::unsetenv("SDL_VIDEODRIVER");
        else
            ::setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    }
    std::string saved;
};
}  // namespace

TEST(SdlBackendTest, RunsFramesAtTheTargetRateAndAnnouncesQuit) {
    World::Reset();
    DummyVideo video;
    SdlBackend backend;
    SdlBackendConfig config;
    config.sound = false;
    config.vsync = false;
    const auto error = backend.Init(config);
    ASSERT_FALSE(error) << *error;
    EXPECT_NEAR(static_cast<float>(Screen::width) / Screen::height, 540.0f / 960, 0.01f)
        << "a portrait window";
    int quits = 0;
    backend.onQuit = [&] { ++quits; };

    ASSERT_FALSE(backend.vsync());
    const int savedRate = Application::targetFrameRate;
    Application::targetFrameRate = 50;
    const int frames = Time::frameCount;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(backend.RunOneFrame());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Application::targetFrameRate = savedRate;
    EXPECT_EQ(Time::frameCount, frames + 6);
    EXPECT_GE(seconds, 6 * 0.02 * 0.9) << "held to 50 frames a second";
    EXPECT_GT(Time::unscaledDeltaTime, 0.0f);
    EXPECT_LE(Time::unscaledDeltaTime, 0.1f);

    backend.RequestQuit();
    EXPECT_FALSE(backend.RunOneFrame());
    backend.Run();
    EXPECT_EQ(quits, 1);
    World::Reset();
}

TEST(SdlBackendTest, NoDisplayIsOneClearError) {
    DummyVideo video("no-such-display");
    SdlBackend backend;
    const auto error = backend.Init();
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("no display"), std::string::npos) << *error;
    EXPECT_EQ(error->find('\n'), std::string::npos);
    EXPECT_FALSE(backend.RunOneFrame());
}

// With nothing moving, the loop sleeps through to the next timer instead of stepping frames, and
// the timer still comes due on time: the frame after the sleep carries the whole wait.
TEST(SdlBackendTest, SleepsUntilTheNextTimerWhenNothingMoves) {
    World::Reset();
    DummyVideo video;
    SdlBackend backend;
    SdlBackendConfig config;
    config.sound = false;
    config.vsync = false;
    const auto error = backend.Init(config);
    ASSERT_FALSE(error) << *error;
    const int savedRate = Application::targetFrameRate;
    Application::targetFrameRate = 60;

    bool called = false;
    double calledAfter = 0;
    const auto start = std::chrono::steady_clock::now();
    Tweens::DelayedCall(0.5f, [&] {
        called = true;
        calledAfter = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
    int frames = 0;
    while (!called && frames < 200) {
        ASSERT_TRUE(backend.RunOneFrame());
        ++frames;
    }
    Application::targetFrameRate = savedRate;
    EXPECT_TRUE(called);
    EXPECT_LT(frames, 20) << "at 60 frames a second the wait takes 30 frames; a sleeping loop far fewer";
    EXPECT_GE(calledAfter, 0.45) << "the call came before its time";
    EXPECT_LT(calledAfter, 0.9) << "the loop overslept the call";
    EXPECT_GE(Time::unscaledTime + kTimeEpsilon, 0.5f);
    EXPECT_LT(Time::unscaledTime, 0.5f + 0.15f) << "game time ran ahead of the clock";
    World::Reset();
}

// SDL's dummy display is 1024 x 768: the largest 9:16 window on it is 432 x 768.
TEST(SdlBackendTest, TheWindowOpensAtTheLargestPortraitSizeAndComesBackAsItWasLeft) {
    struct Case {
        std::string stored;  // empty: no file
        int width, height;
    };
    const std::vector<Case> cases = {
        {"", 432, 768},
        {"window 10 20 300 600 0\n", 300, 600},
        // Off every display, too small, unreadable: the first size again.
        {"window 5000 5000 300 600 0\n", 432, 768},
        {"window 0 0 100 100 0\n", 432, 768},
        {"window 0 0 300 600\n", 432, 768},
        {"wide 0 0 300 600 0\n", 432, 768},
        // Larger than the display: only as large as it.
        {"window 0 0 3000 4000 0\n", 1024, 768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        World::Reset();
        DummyVideo video;
        TempFolder temp;
        const auto file = temp / "config" / "window";
        if (!c.stored.empty()) {
            std::filesystem::create_directories(file.parent_path());
            WriteFile(file, c.stored);
        }
        {
            SdlBackend backend;
            SdlBackendConfig config;
            config.sound = false;
            config.windowStateFile = file;
            const auto error = backend.Init(config);
            ASSERT_FALSE(error) << *error;
            EXPECT_EQ(Screen::width, c.width);
            EXPECT_EQ(Screen::height, c.height);
            backend.RequestQuit();
        }
        // What the window was when the game ended is what the next start reads.
        std::istringstream kept(ReadFile(file));
        std::string word;
        int x = 0, y = 0, w = 0, h = 0, fullscreen = -1;
        ASSERT_TRUE(kept >> word >> x >> y >> w >> h >> fullscreen) << ReadFile(file);
        EXPECT_EQ(word, "window");
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        EXPECT_EQ(fullscreen, 0);
    }
    World::Reset();
}
