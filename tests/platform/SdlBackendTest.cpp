/*
 * Runs the SDL backend on real frames without a display and checks its pacing, its quitting, its
 * error when no display can be opened and its sleep while idle. A test picks the video driver
 * through the environment before Init, since SDL reads it when video starts. The timed tests
 * compare the steady clock with the static Time counters, so they reset the world first and put
 * the shared target frame rate back afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/device/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "platform/engine/World.h"

namespace {
// SDL's dummy video driver gives a real window and renderer without a display.
struct DummyVideo {
    DummyVideo(const char* driver = "dummy") {
        const char* old = std::getenv("SDL_VIDEODRIVER");
        // Copied before the variable is set, since setenv may invalidate the pointer that getenv
        // returned.
        if (old) saved = old;
        ::setenv("SDL_VIDEODRIVER", driver, 1);
    }
    ~DummyVideo() {
        // Empty means there was no value to put back, so the variable is removed.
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
    // Declared before the backend and so destroyed after it: the driver setting stays in place
    // until the backend has gone.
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

    // With vsync on, the display could set the pace and the timing below would not measure
    // targetFrameRate.
    ASSERT_FALSE(backend.vsync());
    const int savedRate = Application::targetFrameRate;
    Application::targetFrameRate = 50;
    const int frames = Time::frameCount;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(backend.RunOneFrame());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Application::targetFrameRate = savedRate;
    EXPECT_EQ(Time::frameCount, frames + 6);
    // Six frames of 20 ms make 120 ms; a tenth is allowed off, so at least 108 ms must pass. There
    // is no upper limit, so a slow machine does not fail.
    EXPECT_GE(seconds, 6 * 0.02 * 0.9) << "held to 50 frames a second";
    EXPECT_GT(Time::unscaledDeltaTime, 0.0f);
    EXPECT_LE(Time::unscaledDeltaTime, 0.1f);

    backend.RequestQuit();
    EXPECT_FALSE(backend.RunOneFrame());
    // After a quit, Run has to return instead of looping, and must not announce the quit a second
    // time.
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
    // A backend whose Init failed still answers a frame request, with false.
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
    // The cap of 200 frames ends the loop if the timer never fires.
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
